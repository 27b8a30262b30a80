#! args --drive A=$WORK
# The overwrite warning: answered n it leaves the file as it was, answered s it
# replaces it; nothing typed abandons the command.
until Z A M O   M E N U
key 2 Enter
until C R E A   M E N U
key 6 Enter
until D I S C O
key 3 Enter
until Inserisci il nome del file da salvare.
text keep
key Enter
until SALVANDO NUOVO NOME: A:\KEEP.ZMO
key 3 Enter
text old
key Enter
until SALVANDO NUOVO NOME: A:\OLD.ZMO
key 6 Enter
until C R E A   M E N U
key 3 Enter
until M O D I F I C A   T E M P O
text 15
key Enter
until C R E A   M E N U
key 6 Enter
until D I S C O
# KEEP exists: answered n.
key 3 Enter
until Inserisci il nome del file da salvare.
expect 1 19 Inserisci il nome del file da salvare.
expect 3 7 (Si deve inserire davanti il drive (altrimenti uso A:) ma NON il path)
expect 4 13 (Per cambiare il path del drive usare l'opzione in "Varie")
expect 5 17 ENTER (senza nessun nome) per abortire l'operazione
text keep
key Enter
until CONTINUO ? (S/N)
expect 8 1       >keep
expect 9 1 ATTENZIONE! Il nome "KEEP.ZMO" esiste gia' sul disco.
expect 10 1 Se si continuera' con l'operazione, il file esistente sara' cancellato
expect 11 1 CONTINUO ? (S/N)
key x n
until Operazione abortita!
expect 11 1 CONTINUO ? (S/N) : Operazione abortita!
# OLD exists: answered s, under the name as typed.
key 3 Enter
until Inserisci il nome del file da salvare.
text a:old
key Enter
until CONTINUO ? (S/N)
expect 9 1 ATTENZIONE! Il nome "A:OLD.ZMO" esiste gia' sul disco.
key s
until SALVANDO NUOVO NOME: A:\OLD.ZMO
# "Salva Domande" for a list without a file: the same warning, answered N.
key 2 Enter
until Inserisci il nome del file da salvare.
text keep
key Enter
until CONTINUO ? (S/N)
key N
until Operazione abortita!
# Nothing typed.
key 2 Enter
until Inserisci il nome del file da salvare.
key Enter
until Operazione abortita!
expect 8 1       >
expect 9 1  : Operazione abortita!
key 6 Enter
until C R E A   M E N U
key 7 Enter
until Premi un tasto per la diagnostica
expect 9 23       Nome del Zamo-File:                         
tones overwrite_warning.tones

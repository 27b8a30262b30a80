# Started where GOTH.CHR is missing: the two failure lines, then the end (code 0).
#! fixture graphics_missing
#! args --drive C=$WORK
end 0
expect 2 1 Programma ZAMO CORROTTO !!! 
expect 3 1 Programma Terminato a Causa di Files Mancanti
expect 4 1                                                                                 
expect 1 1                                                                                 
time 3988 3988

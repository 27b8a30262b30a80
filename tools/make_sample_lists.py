#!/usr/bin/env python3
"""Writes the sample question lists of drive C: (data/*.ZMO), our own questions.

    tools/make_sample_lists.py   (from the repository root)

Each list: the header (20 seconds an answer, 10 questions a game, the date
text, the program's banner), then one record per question. Texts are code
page 437; a question is at most 255 characters, an answer at most 30. The
game types a question in lines of 16-pixel glyphs on the VGA, 38 of them to
its box: a question longer than a line is broken (with the line-break mark)
between words into lines of at most MAX_LINE characters, as even as they
come, and an answer keeps within MAX_ANSWER, so every text stays inside its
box on every adapter.
"""
import pathlib

BANNER = "ZAMO V5.0 - Edizione per Linux"
DATE = "Data: 24/12/2026"
ANSWER_TIME = 2000  # hundredths of a second
PER_GAME = 10

GEOGRAFIA = [
    ("Qual è la capitale della Francia?", "Parigi", "Lione", "Marsiglia", 1),
    ("Qual è il fiume più lungo d'Italia?", "Tevere", "Po", "Adige", 2),
    ("In quale regione si trova Napoli?", "Puglia", "Calabria", "Campania", 3),
    ("Qual è la montagna più alta delle Alpi?", "Monte Bianco", "Cervino", "Monte Rosa", 1),
    ("Quale mare bagna Venezia?", "Mar Tirreno", "Mare Adriatico", "Mar Ionio", 2),
    ("Qual è la capitale della Spagna?", "Barcellona", "Siviglia", "Madrid", 3),
    ("Qual è il lago più grande d'Italia?", "Lago di Garda", "Lago di Como", "Lago Maggiore", 1),
    ("In quale continente si trova l'Egitto?", "Asia", "Africa", "Europa", 2),
    ("Qual è l'oceano più vasto della Terra?", "Atlantico", "Indiano", "Pacifico", 3),
    ("Qual è il capoluogo della Sicilia?", "Palermo", "Catania", "Messina", 1),
    ("Quale stato confina con l'Italia a est?", "Francia", "Slovenia", "Svizzera", 2),
    ("Qual è la capitale del Giappone?", "Kyoto", "Osaka", "Tokyo", 3),
    ("Quale vulcano sovrasta la città di Catania?", "Etna", "Vesuvio", "Stromboli", 1),
    ("Quante sono le regioni italiane?", "18", "20", "22", 2),
    ("Quale catena di monti percorre l'Italia da nord a sud?", "Alpi", "Pirenei",
     "Appennini", 3),
    ("Qual è la capitale della Germania?", "Berlino", "Monaco di Baviera", "Amburgo", 1),
    ("Qual è l'isola più grande del Mediterraneo?", "Sardegna", "Sicilia", "Cipro", 2),
    ("In quale regione si trova Firenze?", "Umbria", "Emilia-Romagna", "Toscana", 3),
    ("Qual è il deserto più grande dell'Africa?", "Sahara", "Kalahari", "Namib", 1),
    ("Quale stretto separa la Sicilia dalla Calabria?", "Stretto di Gibilterra",
     "Stretto di Messina", "Bosforo", 2),
    ("Qual è la capitale del Portogallo?", "Porto", "Coimbra", "Lisbona", 3),
    ("Quale fiume attraversa Roma?", "Tevere", "Arno", "Po", 1),
]

STORIA = [
    ("In che anno Cristoforo Colombo giunse in America?", "1492", "1500", "1453", 1),
    ("Chi fu il primo imperatore romano?", "Giulio Cesare", "Augusto", "Nerone", 2),
    ("In che anno nacque la Repubblica Italiana?", "1861", "1918", "1946", 3),
    ("In che anno fu proclamato il Regno d'Italia?", "1861", "1870", "1848", 1),
    ("Chi guidò la spedizione dei Mille?", "Camillo Cavour", "Giuseppe Garibaldi",
     "Giuseppe Mazzini", 2),
    ("In quale città fu firmata la Costituzione degli Stati Uniti d'America?", "New York",
     "Boston", "Filadelfia", 3),
    ("In che anno cadde il Muro di Berlino?", "1989", "1991", "1985", 1),
    ("Quale popolo costruì le piramidi di Giza?", "I Romani", "Gli Egizi", "I Greci", 2),
    ("In che anno iniziò la Prima guerra mondiale?", "1905", "1918", "1914", 3),
    ("Chi scrisse la Divina Commedia?", "Dante Alighieri", "Francesco Petrarca",
     "Giovanni Boccaccio", 1),
    ("In che anno finì la Seconda guerra mondiale?", "1943", "1945", "1947", 2),
    ("Quale città fu sepolta dall'eruzione del Vesuvio nel 79 d.C.?", "Ostia", "Paestum",
     "Pompei", 3),
    ("Chi fu il primo uomo a camminare sulla Luna?", "Neil Armstrong", "Jurij Gagarin",
     "Buzz Aldrin", 1),
    ("Secondo la tradizione, in che anno fu fondata Roma?", "1000 a.C.", "753 a.C.",
     "476 d.C.", 2),
    ("In che anno cadde l'Impero romano d'Occidente?", "395", "1453", "476", 3),
    ("Chi dipinse la volta della Cappella Sistina?", "Michelangelo", "Raffaello",
     "Leonardo da Vinci", 1),
    ("Quale regina regnò sul Regno Unito dal 1837 al 1901?", "Elisabetta I", "Vittoria",
     "Anna", 2),
    ("In che anno fu presa la Bastiglia, all'inizio della Rivoluzione francese?", "1776",
     "1815", "1789", 3),
    ("Quale mercante veneziano viaggiò fino in Cina alla fine del Duecento?", "Marco Polo",
     "Amerigo Vespucci", "Giovanni Caboto", 1),
    ("Chi fu il primo presidente degli Stati Uniti d'America?", "Abraham Lincoln",
     "George Washington", "Thomas Jefferson", 2),
    ("In che anno Roma divenne la capitale del Regno d'Italia?", "1861", "1865", "1871", 3),
]

SCIENZE = [
    ("Qual è il pianeta più vicino al Sole?", "Mercurio", "Venere", "Marte", 1),
    ("Qual è la formula chimica dell'acqua?", "CO2", "H2O", "O2", 2),
    ("Quante zampe ha un insetto?", "Otto", "Quattro", "Sei", 3),
    ("Quale gas assorbono le piante per la fotosintesi?", "Anidride carbonica", "Ossigeno",
     "Azoto", 1),
    ("A quanti gradi Celsius bolle l'acqua al livello del mare?", "90", "100", "120", 2),
    ("Quale organo pompa il sangue nel corpo?", "Il fegato", "I polmoni", "Il cuore", 3),
    ("Qual è il pianeta più grande del sistema solare?", "Giove", "Saturno", "Nettuno", 1),
    ("Di che cosa si nutre un animale erbivoro?", "Di carne", "Di piante", "Di insetti", 2),
    ("Quante ossa ha il corpo umano adulto?", "150", "180", "206", 3),
    ("Quale forza fa cadere gli oggetti a terra?", "La gravità", "Il magnetismo",
     "L'attrito", 1),
    ("Qual è il simbolo chimico dell'oro?", "Ag", "Au", "Or", 2),
    ("Come si chiama il satellite naturale della Terra?", "Sole", "Marte", "Luna", 3),
    ("Quale di questi animali è un mammifero?", "Il delfino", "Lo squalo", "La trota", 1),
    ("In che stato è l'acqua sotto 0 °C?", "Liquido", "Solido", "Gassoso", 2),
    ("Quale vitamina produce la pelle esposta al sole?", "Vitamina A", "Vitamina C",
     "Vitamina D", 3),
    ("Qual è la stella più vicina alla Terra?", "Il Sole", "Sirio", "Proxima Centauri", 1),
    ("Quanti cromosomi ha una cellula umana?", "23", "46", "48", 2),
    ("Che cosa misura un termometro?", "La pressione", "L'umidità", "La temperatura", 3),
    ("Quale parte della pianta assorbe l'acqua dal terreno?", "Le radici", "Le foglie",
     "I fiori", 1),
    ("Quale metallo è liquido a temperatura ambiente?", "Il ferro", "Il mercurio", "Il rame", 2),
    ("Quanti pianeti ha il sistema solare?", "Sette", "Nove", "Otto", 3),
]

LISTS = {"GEOGRAFI.ZMO": GEOGRAFIA, "STORIA.ZMO": STORIA, "SCIENZE.ZMO": SCIENZE}

MAX_LINE = 34     # characters a line, the closing mark besides
MAX_ANSWER = 22   # "1) " and the answer in the answer box


def wrap(text: str) -> str:
    """The text in as few lines as it needs, the longest as short as it can be."""
    words = text.split()
    for lines in range(1, 9):
        best = None
        # Every way to cut the words into that many lines; few words each, so few ways.
        def cuts(start, left):
            if left == 1:
                yield [words[start:]]
                return
            for end in range(start + 1, len(words) - left + 2):
                for rest in cuts(end, left - 1):
                    yield [words[start:end]] + rest
        for split in cuts(0, lines):
            longest = max(len(" ".join(line)) for line in split)
            if longest <= MAX_LINE and (best is None or longest < best[0]):
                best = (longest, split)
        if best:
            return "║".join(" ".join(line) for line in best[1])
    raise ValueError(text)


def pstring(text: str, capacity: int) -> bytes:
    data = text.encode("cp437")
    assert len(data) <= capacity, text
    return bytes([len(data)]) + data + b" " * (capacity - len(data))


def record(text: str, a1: str, a2: str, a3: str, last: int) -> bytes:
    r = pstring(text, 255) + pstring(a1, 30) + pstring(a2, 30) + pstring(a3, 30) + bytes([last])
    assert len(r) == 350
    return r


def main() -> None:
    out = pathlib.Path(__file__).resolve().parent.parent / "data"
    for name, questions in LISTS.items():
        assert len(questions) >= 20, name
        data = record(str(ANSWER_TIME), BANNER, DATE, "", PER_GAME)
        for text, a1, a2, a3, right in questions:
            assert right in (1, 2, 3) and max(map(len, (a1, a2, a3))) <= MAX_ANSWER, text
            data += record(wrap(text), a1, a2, a3, right)
        (out / name).write_bytes(data)
        print(f"{name}: {len(questions)} questions")


if __name__ == "__main__":
    main()

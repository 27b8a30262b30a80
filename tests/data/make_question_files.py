#!/usr/bin/env python3
"""Writes the question files the scenario scripts load (our own lists), and
the graphics files of the damaged-driver fixture.

    tests/data/make_question_files.py   (from the repository root)

A question file is a sequence of 350-byte records: the header (time text,
writing program, date, questions per game), then one record per question.
"""
import os

BANNER = b"ZAMO V5.0 - Edizione per Linux"
assert len(BANNER) == 30


def pstring(text: bytes, capacity: int) -> bytes:
    assert len(text) <= capacity
    return bytes([len(text)]) + text + b" " * (capacity - len(text))


def record(text: bytes, a1: bytes, a2: bytes, a3: bytes, last: int) -> bytes:
    r = pstring(text, 255) + pstring(a1, 30) + pstring(a2, 30) + pstring(a3, 30) + bytes([last])
    assert len(r) == 350
    return r


def question_file(prefix: str, count: int, time: int, per_game: int, date: bytes) -> bytes:
    out = record(str(time).encode(), BANNER, date, b"", per_game)
    for n in range(1, count + 1):
        q = f"{prefix} domanda {n}?".encode()
        out += record(q, f"{prefix} {n} uno".encode(), f"{prefix} {n} due".encode(),
                      f"{prefix} {n} tre".encode(), (n % 3) + 1)
    return out


LISTS = {
    "lists/STORIA.ZMO": ("Storia", 10, 1500, 5, b"Data:  5/ 3/1994"),
    "lists/ARTE.ZMO": ("Arte", 3, 2000, 2, b"Data: 25/12/1993"),
    "lists/BIOLOGIA.ZMO": ("Biologia", 4, 3000, 4, b"Data:  1/ 1/1994"),
    "lists/BOTANICA.ZMO": ("Botanica", 2, 2500, 1, b"Data:  2/ 2/1994"),
    "lists/ZOOLOGIA.ZMO": ("Zoologia", 6, 1000, 3, b"Data:  3/ 3/1994"),
    "lists/ALTRI/SCIENZE.ZMO": ("Scienze", 50, 1200, 20, b"Data: 14/ 2/1994"),
}



def written_file(questions, time: int, per_game: int, date: bytes) -> bytes:
    """A list of real questions: (text, three answers, the right one), in code page 437."""
    out = record(str(time).encode(), BANNER, date, b"", per_game)
    for text, answers, right in questions:
        a = [x.encode("cp437") for x in answers]
        out += record(text.encode("cp437"), a[0], a[1], a[2], right)
    return out


# The game's lists: in QUIZ.ZMO answer 2 is always right.
QUIZ = [
    ("Qual è la capitale d'Italia?", ("Milano", "Roma", "Torino"), 2),
    ("Quanti sono i colori║dell'arcobaleno?", ("Cinque", "Sette", "Nove"), 2),
    ("In che anno è caduto║il muro di Berlino?", ("1979", "1989", "1999"), 2),
    ("Chi ha dipinto la Gioconda?", ("Raffaello", "Leonardo da Vinci", "Michelangelo"), 2),
    ("Quale pianeta è il più vicino al Sole?", ("Venere", "Mercurio", "Marte"), 2),
]
# DIECI.ZMO: question k is k small x's, so its typing tones tell which one it is.
DIECI = [("x" * k, ("", "", ""), 1) for k in range(1, 11)]
TEMPO20 = [("Prima domanda?", ("Sì", "No", "Forse"), 1),
           ("Seconda domanda?", ("Sì", "No", "Forse"), 1)]
GAME_LISTS = {
    "game/QUIZ.ZMO": (QUIZ, 2000, 5, b"Data: 24/12/1994"),
    "game/UNA.ZMO": (QUIZ[:1], 1000, 1, b"Data: 24/12/1994"),
    "game/DIECI.ZMO": (DIECI, 100, 10, b"Data: 24/12/1994"),
    "game/TEMPO20.ZMO": (TEMPO20, 2000, 2, b"Data: 24/12/1994"),
}

here = os.path.dirname(os.path.abspath(__file__))
for name, args in LISTS.items():
    path = os.path.join(here, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(question_file(*args))
for name, args in GAME_LISTS.items():
    path = os.path.join(here, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(written_file(*args))
with open(os.path.join(here, "lists/LEGGIMI.TXT"), "wb") as f:
    f.write(b"Elenchi di prova per gli script.\r\n")

# graphics_damaged/: the eight graphics files present, every one of them empty.
os.makedirs(os.path.join(here, "graphics_damaged"), exist_ok=True)
for name in ("CGA.BGI", "ATT.BGI", "EGAVGA.BGI", "HERC.BGI", "LITT.CHR", "SANS.CHR", "TRIP.CHR",
             "GOTH.CHR"):
    open(os.path.join(here, "graphics_damaged", name), "wb").close()
with open(os.path.join(here, "graphics_damaged", "UNA.ZMO"), "wb") as f:
    f.write(written_file(QUIZ[:1], 1000, 1, b"Data: 24/12/1994"))

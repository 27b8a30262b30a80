#!/usr/bin/env python3
"""Writes the question files the scenario scripts load (our own lists).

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

here = os.path.dirname(os.path.abspath(__file__))
for name, args in LISTS.items():
    path = os.path.join(here, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(question_file(*args))
with open(os.path.join(here, "lists/LEGGIMI.TXT"), "wb") as f:
    f.write(b"Elenchi di prova per gli script.\r\n")

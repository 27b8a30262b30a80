# Both files: the header (time text, writing program, date, questions per
# game), then the three questions as typed, blanks behind every string.
python3 - <<'PY'
import os

def pstring(text, capacity):
    data = text.encode("cp437")
    return bytes([len(data)]) + data + b" " * (capacity - len(data))

def record(text, answers, correct):
    return pstring(text, 255) + b"".join(pstring(a, 30) for a in answers) + bytes([correct])

header = record("2000", ["ZAMO V5.0 - Edizione per Linux", "Data:  5/ 3/1994", ""], 2)
q1 = record("Qual è la capitale d'Italia?", ["Roma", "Milano", "Napoli"], 1)
q2 = record("Prima riga║seconda riga", ["uno", "due", "tre"], 2)

def q3(correct):
    return record("Il Cane", ["gatto", "topo", "cane"], correct)

expected = {
    "TEST.ZMO": header + q1 + q2 + q3(2),
    "COPIA.ZMO": header + q1 + q2 + q3(3),
}
for name, want in expected.items():
    got = open(name, "rb").read()
    assert len(got) == 1400, (name, len(got))
    for offset in range(0, 1400, 350):
        assert got[offset:offset + 350] == want[offset:offset + 350], (name, offset // 350, got[offset:offset + 350])
# The header's fields where the layout puts them.
got = open("TEST.ZMO", "rb").read()
assert got[0] == 4 and got[1:5] == b"2000" and got[5:256] == b" " * 251
assert got[256] == 30 and got[257:266] == b"ZAMO V5.0"
assert got[287] == 16 and got[288:304] == b"Data:  5/ 3/1994" and got[304:318] == b" " * 14
assert got[318] == 0 and got[319:349] == b" " * 30 and got[349] == 2
assert sorted(n for n in os.listdir(".") if n.endswith(".ZMO")) == ["COPIA.ZMO", "TEST.ZMO"]
PY

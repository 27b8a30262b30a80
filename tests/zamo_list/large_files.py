#!/usr/bin/env python3
"""Measures zamo-list import on large files: the time against `wc -l` of the
same file and the peak memory against the file's size. A benchmark, not a
test: it prints its figures and asserts none.

    tests/zamo_list/large_files.py build/zamo-list [MiB]   (default 60)

Each format gets a file of MiB in the shape its tools write (Moodle's own
export for Moodle XML), of multiple-choice questions: far more than a list
holds, so the import stops at one question too many and refuses the file;
and one Moodle XML file of questions of another kind, which is read to its
end. Each run is the best of three, on files in the page cache.
"""
import os
import subprocess
import sys
import tempfile
import time

XML_QUESTION = """  <!-- question: {n}  -->
  <question type="{kind}">
    <name>
      <text>Domanda {n}</text>
    </name>
    <questiontext format="html">
      <text><![CDATA[<p>Qual è la capitale della regione numero {n}, quella più a nord?</p>]]></text>
    </questiontext>
    <generalfeedback format="html">
      <text></text>
    </generalfeedback>
    <defaultgrade>1.0000000</defaultgrade>
    <penalty>0.3333333</penalty>
    <hidden>0</hidden>
    <idnumber></idnumber>
    <single>true</single>
    <shuffleanswers>true</shuffleanswers>
    <answernumbering>abc</answernumbering>
    <correctfeedback format="html">
      <text>Risposta corretta.</text>
    </correctfeedback>
    <incorrectfeedback format="html">
      <text>Risposta errata.</text>
    </incorrectfeedback>
    <answer fraction="100" format="html">
      <text><![CDATA[<p>Torino</p>]]></text>
      <feedback format="html">
        <text></text>
      </feedback>
    </answer>
    <answer fraction="0" format="html">
      <text><![CDATA[<p>Napoli</p>]]></text>
      <feedback format="html">
        <text></text>
      </feedback>
    </answer>
    <answer fraction="0" format="html">
      <text><![CDATA[<p>Palermo</p>]]></text>
      <feedback format="html">
        <text></text>
      </feedback>
    </answer>
  </question>

"""

TEXT = "Qual è la capitale della regione numero {n}, quella più a nord?"

FORMATS = {
    # name: (extension, head, one question, tail)
    "aiken": (".aiken", "", TEXT + "\nA. Torino\nB. Napoli\nC. Palermo\nANSWER: A\n\n", ""),
    "gift": (".gift", "", "::Domanda {n}::" + TEXT + " {{\n  =Torino\n  ~Napoli\n  ~Palermo\n}}\n\n", ""),
    "moodle-xml": (".xml", '<?xml version="1.0" encoding="UTF-8"?>\n<quiz>\n',
                   XML_QUESTION.replace("{kind}", "multichoice"), "</quiz>\n"),
    "moodle-xml, every question of another kind": (
        ".xml", '<?xml version="1.0" encoding="UTF-8"?>\n<quiz>\n',
        XML_QUESTION.replace("{kind}", "truefalse"), "</quiz>\n"),
    "csv": (".csv", "text,answer1,answer2,answer3,correct\r\n",
            '"' + TEXT + '",Torino,Napoli,Palermo,1\r\n', ""),
}


def write_file(path, head, question, tail, size):
    with open(path, "w", encoding="utf-8") as out:
        out.write(head)
        written, n = len(head.encode()), 0
        while written < size:
            n += 1
            text = question.format(n=n)
            out.write(text)
            written += len(text.encode())
        out.write(tail)


def best_run(argv):
    """The shortest wall time of three runs (s) and the largest peak RSS (bytes)."""
    times, peak = [], 0
    for _ in range(3):
        start = time.perf_counter()
        child = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, _, usage = os.wait4(child.pid, 0)
        times.append(time.perf_counter() - start)
        peak = max(peak, usage.ru_maxrss * 1024)
    return min(times), peak


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    tool = os.path.abspath(sys.argv[1])
    mib = float(sys.argv[2]) if len(sys.argv) > 2 else 60
    size = int(mib * 1024 * 1024)
    print("| file | import | wc -l | ratio | peak memory | of the file's size |")
    print("|---|---|---|---|---|---|")
    with tempfile.TemporaryDirectory(prefix="zamo-list-large-") as work:
        for name, (extension, head, question, tail) in FORMATS.items():
            path = os.path.join(work, "domande" + extension)
            write_file(path, head, question, tail, size)
            count_time, _ = best_run(["wc", "-l", path])
            import_time, peak = best_run(
                [tool, "import", path, "--out", os.path.join(work, "OUT.ZMO")])
            real = os.path.getsize(path)
            print(f"| {name}, {real / 2**20:.0f} MiB | {import_time * 1000:.0f} ms "
                  f"| {count_time * 1000:.1f} ms | {import_time / count_time:.1f}× "
                  f"| {peak / 1e6:.0f} MB | {peak / real:.2f}× |")
            os.remove(path)


if __name__ == "__main__":
    main()

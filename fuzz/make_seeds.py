#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (fuzz/corpus/<target>/) from the demo school.

Usage: fuzz/make_seeds.py TOOLS_FOLDER      (the folder that holds karvdemo and karvdata,
                                             e.g. build/linux/tools)

The seeds are the demo school's files and import lines, each behind the target's selector
bytes, and a few forms the readers must know (the old header-less table file, the old subject
records, sections outside the period, a settings file with odd lines). Inputs that once made a
target fail belong in fuzz/regressions/<target>/ instead, named after what they show.
"""
import os
import re
import struct
import subprocess
import sys
import tempfile

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def registry():
    """The registered tables in registry order (the table-file target picks by index)."""
    with open(os.path.join(TOP, "src/store/catalogue.cpp"), encoding="utf-8") as f:
        text = f.read()
    block = text[text.index("TabReg gTabRegister["):]
    return re.findall(r'\{\'.*?\', "(\w+)", &gTabDef_', block)


def write(target, name, data):
    folder = os.path.join(TOP, "fuzz/corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def header(version, stamp, rec_size):
    return struct.pack("<II8sHI", version, stamp, b"RecSize\0", 0, rec_size)


def main():
    tools = sys.argv[1]
    tables = registry()
    with tempfile.TemporaryDirectory() as tmp:
        school = os.path.join(tmp, "demo")
        subprocess.run([os.path.join(tools, "karvdemo"), school], check=True, capture_output=True)
        data = os.path.join(school, "data")

        # Table files: every table file of the demo behind its registry index.
        for i, name in enumerate(tables):
            path = os.path.join(data, name + ".DAT")
            if os.path.exists(path):
                with open(path, "rb") as f:
                    write("tabfile", name, bytes([i]) + f.read())
        with open(os.path.join(data, "pom.DAT"), "rb") as f:
            pom = f.read()
        write("tabfile", "pom-headerless", bytes([tables.index("pom")]) + pom[:8] + pom[22:])
        old_skfa = b"".join(struct.pack("<I", 20 + r) + bytes(57) for r in range(3))
        write("tabfile", "skfa-old-61", bytes([tables.index("skfa")]) + header(10000, 1, 61) + old_skfa)

        # Event and posting files, behind their selector (0-3).
        for i, name in enumerate(["skemabeg", "timoak", "udplatim", "hontim"]):
            path = os.path.join(data, name + ".dat")
            if os.path.exists(path):
                with open(path, "rb") as f:
                    body = f.read()
                write("events", name, bytes([i]) + body)
        rec = bytes(31)
        write("events", "timoak-outside-and-strange", bytes([1]) + header(10000, 0, 31) +
              b"202101 2\n" + rec * 2 + b"202613 1\n" + rec + b"202612 2\n" + rec * 2)
        write("events", "timoak-outside", bytes([1]) + header(10000, 0, 31) +
              b"202101 2\n" + rec * 2 + b"202612 2\n" + rec * 2 + b"202801 1\n" + rec)

        # Settings files.
        with open(os.path.join(school, "ini/karv.ini"), "rb") as f:
            write("ini", "karv.ini", f.read())
        write("ini", "odd-lines", b"no section=1\r\n[Global]\r\nKey = \"quoted\" \r\n;note\r\n[]\r\n=x\r\n"
              b"[global]\r\nkey=second\r\n[t\xe6l]\r\nn=-12abc\n")
        with open(os.path.join(TOP, "src/resources/ini/KarvSwt.ini"), "rb") as f:
            write("ini", "KarvSwt.ini", f.read()[:4000])

        # Import lines: the demo's records as the dump prints them, and the placeholders.
        ascii_letters = b"ABCFLSUP"
        for name in ["akti", "anfo", "meda", "loka", "skfa", "skka", "risy", "skph", "aftalop", "bem"]:
            out = subprocess.run([os.path.join(tools, "karvdata"), "dump", school, name], check=True,
                                 capture_output=True).stdout.splitlines()
            for n, line in enumerate(out[1:4]):
                columns = line.split(b";", 2)[2]
                write("importline", "%s-%d" % (name, n),
                      bytes([ascii_letters.index(b"C"), tables.index(name), 1]) + columns)
        write("importline", "akti-placeholder", bytes([5, tables.index("akti"), 0]) +
              b"999999999;<******>;HOLD;0;0;Afventer natjob;<Ukendt afventer natjob>;20010101;20990101;N;;0;0;0;0;1;N;N;0;0;0;0;N;0.00;;15;0;0;0;;;0;0")
        write("importline", "skka-two-years", bytes([2, tables.index("skka"), 1]) +
              b"1;KAL;20240101;20251231;Kalender;2024;2;" + b"1" * 53 + b"0" * 52 + b"1")


def student_seeds():
    """The student-plan answer, the contact program's session file and the group files: written
    as the contact program and the writers make them, not taken from the demo school."""
    import gzip
    answer = (b"@KopierAktivitet\n5001;Kemi #2;a;b;c;d;OK\n#\n@NyTilmelding\n6001;OK;1;100;x;y;z\n"
              b"0;Afvist;2;100;holdet er fuldt;y;z\n@AccepterTilmelding\n2137483650;OK\n"
              b"@AfvisTilmelding\n2137483650;Eleven er inaktiv\n@akti\n9;Ny aktivitet\n"
              b"@la\n110;20;Dansk;20260902;20261220;8\n@lap\n1;20;110;1;2\n"
              b"@elev\n1;20;Ida;0101;a;b;c;d;e\n3;20;Eva;0103;a;b;c;d;e\n** Fejl i eleven\ndetalje\n** slut\n")
    write("mvsvar", "plain", b"\0" + answer)
    write("mvsvar", "plain-crlf", b"\0" + answer.replace(b"\n", b"\r\n"))
    write("mvsvar", "packed", b"\1" + gzip.compress(answer, mtime=0))
    write("mvsvar", "packed-empty-answer", b"\1" + gzip.compress(b"", mtime=0))
    write("mvsvar", "bad-lines", b"\0@NyTilmelding\n1;2\n" * 3 + b"@ukendt\nx\n@elti\n9;9\n")

    write("mvsession", "two-roles", b"abc123token\r\nMEDA:17;Skema 1\r\nMEDA:18;Skema 2\r\n")
    write("mvsession", "no-role", b"abc123token\nANDET:1;x\n")
    write("mvsession", "long", b"t" * 60 + b"\nMEDA:" + b"9" * 40 + b";" + b"x" * 80 + b"\n")

    write("tgini", "pp", b"\0" + b"20;0;0;202636\n20;0;0;202637\n21;1;3;0\n21;2;4;0\n")
    write("tgini", "pp-odd", b"\0" + b"20;300;0;202636\r\n20;;;\n;;;\n20;0;0;202636;9\n0;0;0;0\n")
    write("tgini", "lap", b"\1" + b"20;100;0;0;202636;1\n20;101;0;0;202637;2\n21;102;1;3;0;2\n")
    write("tgini", "lap-odd", b"\1" + b"20;999;0;0;202636;1\n20;100;9;99;0;4294967295\n21;102;1;3\n")


if __name__ == "__main__":
    main()
    student_seeds()

#!/usr/bin/env python3
"""Checks every #include "..." under src/ and tools/ against src/LAYERS.

Usage: check_layers.py PROJECT_ROOT. Prints each include that its folder may
not make, and exits 1 when there is one (2 when LAYERS itself is wrong).
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_layers(path):
    hosts_side = set()
    rules = {}
    for number, raw in enumerate(path.read_text().splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        folder, sep, allowed = line.partition(":")
        if not sep:
            sys.exit(f"{path}:{number}: want 'folder: headers...'")
        folder = folder.strip()
        if folder == "hosts-side":
            hosts_side.update(allowed.split())
        elif folder in rules:
            sys.exit(f"{path}:{number}: {folder} is given twice")
        else:
            rules[folder] = allowed.split()
    return hosts_side, rules


def folder_of(root, file):
    """The folder a file's rules come from: src/<a>/<b>/x.cpp -> 'a/b', tools/x -> 'tools'."""
    rel = file.relative_to(root)
    parts = rel.parts[1:-1] if rel.parts[0] == "src" else rel.parts[:-1]
    return "/".join(parts) if parts else rel.parts[0]


def allowed(include, folder, rules, hosts_side):
    if include.rsplit("/", 1)[0] == folder and include not in hosts_side:
        return True
    for entry in rules.get(folder, []):
        if entry.endswith("/"):
            if include.startswith(entry) and "/" not in include[len(entry):] \
                    and include not in hosts_side:
                return True
        elif include == entry:
            return True
    return False


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    hosts_side, rules = read_layers(root / "src" / "LAYERS")
    bad = []
    files = [p for d in ("src", "tools") for p in (root / d).rglob("*")
             if p.suffix in (".h", ".cpp") and p.is_file()]
    for file in sorted(files):
        folder = folder_of(root, file)
        if folder not in rules:
            bad.append(f"{file.relative_to(root)}: folder {folder} has no line in src/LAYERS")
            continue
        for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            include = m.group(1)
            if include.startswith("generated/"):
                continue
            if not allowed(include, folder, rules, hosts_side):
                bad.append(f"{file.relative_to(root)}:{number}: {folder} may not include {include}")
    for line in bad:
        print(line)
    if bad:
        print(f"{len(bad)} include(s) outside src/LAYERS")
        return 1
    print(f"{len(files)} files: every include within src/LAYERS")
    return 0


if __name__ == "__main__":
    sys.exit(main())

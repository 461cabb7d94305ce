#!/usr/bin/env python3
"""Derives the demo's variant scenarios from TOLLMERE.VKB.

Each variant changes a few records of the demo and keeps everything else, so the variants
follow the demo whenever it changes: run this after editing TOLLMERE.VKB and commit the
results. Usage: make_variants.py [data directory]
"""
import os
import sys


def split_sections(text):
    """[(name, [lines])] in file order; the name line itself is not in the lines."""
    sections = []
    for line in text.split("\n"):
        if line.startswith("[") and line.endswith("]"):
            sections.append([line[1:-1], []])
        elif sections:
            sections[-1][1].append(line)
    return sections


def join_sections(sections):
    out = []
    for name, lines in sections:
        out.append("[" + name + "]")
        out.extend(lines)
    return "\n".join(out)


def section(sections, name):
    for entry in sections:
        if entry[0] == name:
            return entry[1]
    sys.exit("no section " + name)


def set_record(sections, name, index, record):
    """Replaces the index-th record line (from 0, topic marks not counted)."""
    lines = section(sections, name)
    records = [i for i, line in enumerate(lines) if line.startswith("^")]
    lines[records[index]] = record


def set_items(sections, name, index, items):
    """Sets items (numbered from 1) of the index-th record."""
    lines = section(sections, name)
    records = [i for i, line in enumerate(lines) if line.startswith("^")]
    fields = lines[records[index]].split("^")
    for number, value in items.items():
        fields[number] = value
    lines[records[index]] = "^".join(fields)


def insert_after(sections, after, name, lines):
    for i, entry in enumerate(sections):
        if entry[0] == after:
            sections.insert(i + 1, [name, lines])
            return
    sys.exit("no section " + after)


def remove(sections, name):
    sections[:] = [entry for entry in sections if entry[0] != name]


# MARKET's second record is the production link record.
LINK_RECORD = 1


def hours16(sections):
    set_record(sections, "TIME", 0, "^060327^3^2^0^@")
    set_record(sections, "MARKET", LINK_RECORD, "^2^1^1^@")
    set_items(sections, "PRODUCTION", 2, {1: "2"})
    set_record(sections, "TIMER", 0, "^5400^@")


def hours24(sections):
    set_record(sections, "TIME", 0, "^060327^2^1^0^@")
    set_record(sections, "MARKET", LINK_RECORD, "^3^@")
    set_record(sections, "PRODUCTION", 1, "^2^2^@")
    set_record(sections, "PRODUCTION", 2, "^5^1^16^16^8^@")
    set_items(sections, "PRODUCTION", 3, {8: "14", 9: "60"})


def jobshop(sections):
    insert_after(sections, "MARKET_FIX_DEMANDS", "JOBSHOP", ["^1^1^@"])
    set_record(sections, "MARKET", LINK_RECORD, "^2^1^@")
    remove(sections, "MARKET_RAND_TABLES")


VARIANTS = {"TOLL16H.VKB": hours16, "TOLL24H.VKB": hours24, "TOLLJOB.VKB": jobshop}


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    with open(os.path.join(data, "TOLLMERE.VKB"), "rb") as f:
        text = f.read().decode("cp1252")
    for name, change in VARIANTS.items():
        sections = split_sections(text)
        change(sections)
        with open(os.path.join(data, name), "wb") as f:
            f.write(join_sections(sections).encode("cp1252"))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""PO template entries for the content files: each fun fact as "fact.KEY.N" (N from 1, in file
order, so every language keeps the same facts in the same order), each mission's texts as
"mission.ID.FIELD", each level's title as "level.N"."""
import sys


def quote(s):
    s = s.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t")
    parts = s.split("\r\n")
    if len(parts) == 1:
        return '"%s"' % parts[0]
    return '""\n' + "\n".join('"%s\\r\\n"' % p for p in parts[:-1]) + '\n"%s"' % parts[-1]


def entry(ctx, text, comment=None):
    out = []
    if comment:
        out.append("#. " + comment)
    out.append("msgctxt " + quote(ctx))
    out.append("msgid " + quote(text))
    out.append('msgstr ""')
    return "\n".join(out) + "\n"


def facts(path):
    key, n, block = None, 0, None
    for raw in open(path, encoding="utf-8").read().split("\n"):
        line = raw.rstrip("\r")
        if block is not None:
            if line == "}":
                n += 1
                yield entry("fact.%s.%d" % (key, n), "\r\n".join(block))
                block = None
            else:
                block.append(line)
            continue
        if not line.strip() or line.startswith("#"):
            continue
        if line.startswith("@"):
            key, n = line[1:], 0
        elif line == "{":
            block = []
        else:
            n += 1
            yield entry("fact.%s.%d" % (key, n), line)


def missions(path):
    level, mission, answers = 0, None, 0
    fields = {"name": "name", "goal": "goal", "done": "done", "question": "question",
              "why": "why"}
    for raw in open(path, encoding="utf-8"):
        line = raw.rstrip("\r\n")
        if not line.strip() or line.startswith("#"):
            continue
        word, _, rest = line.partition(" ")
        if word == "level":
            level += 1
            yield entry("level.%d" % level, rest)
        elif word == "mission":
            mission, answers = rest, 0
        elif word in fields and mission:
            limit = {"name": 24, "goal": 52, "question": 52}.get(word, 170)
            yield entry("mission.%s.%s" % (mission, word), rest,
                        "at most %d characters" % limit)
        elif word in ("right", "wrong") and mission:
            answers += 1
            yield entry("mission.%s.answer%d" % (mission, answers), rest, "at most 26 characters")


if __name__ == "__main__":
    for e in facts(sys.argv[1]):
        sys.stdout.write("\n" + e)
    for e in missions(sys.argv[2]):
        sys.stdout.write("\n" + e)

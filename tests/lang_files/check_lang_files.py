#!/usr/bin/env python3
"""Checks the two language files against the message IDs the program uses.

Usage: check_lang_files.py <repository root>

Fails when a file is not clean UTF-8 (or has a BOM), a line is not understood, a key is
repeated or lies in the wrong section, the two files differ in their keys, a value is
empty, starts with a blank or is 255 bytes or longer, or an ID that tools/lang_ids.txt
lists or that the sources look up is missing.
"""
import os
import re
import sys

LANG_FILES = ("assets/language/english.ini", "assets/language/chinese.ini")
ID_LIST = "tools/lang_ids.txt"
SOURCE_DIRS = ("model", "storage", "link", "shell", "channels", "features", "service",
               "print", "platform", "cli")
MAX_VALUE_BYTES = 254

NAMED = [(9999, "Msg"), (10999, "Menu"), (11999, "ToolBar"), (12999, "Main"),
         (13999, "Model"), (14999, "ChannelInfo"), (15999, "ChannelEdit"),
         (16999, "Option"), (17999, "Radio"), (18999, "DTMF"), (19999, "TestFre"),
         (20999, "EMG"), (21999, "Local"), (22999, "Port"), (23999, "Lang"),
         (24999, "About"), (25999, "KeySet"), (26999, "ScanSet"), (27999, "AlertSet"),
         (28999, "CHEdit"), (29999, "CHBatch")]


def section_of(msg_id):
    if msg_id <= 8999:
        return "OTHER"
    for last, name in NAMED:
        if msg_id <= last:
            return name
    return "Others"


def parse_lang_file(path, errors):
    """Returns {id: (section, value)} read the way the program's profile lookup reads it."""
    raw = open(path, "rb").read()
    if raw.startswith(b"\xef\xbb\xbf"):
        errors.append(f"{path}: starts with a byte order mark")
        raw = raw[3:]
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        errors.append(f"{path}: not UTF-8 ({e})")
        return {}
    entries = {}
    section = None
    for no, line in enumerate(text.splitlines(), 1):
        where = f"{path}:{no}"
        stripped = line.strip()
        if not stripped or stripped.startswith(";"):
            continue
        m = re.fullmatch(r"\[([^\]]+)\]", stripped)
        if m:
            section = m.group(1)
            continue
        if "=" not in line:
            errors.append(f"{where}: line is neither section, comment nor key=value")
            continue
        key, value = line.split("=", 1)
        key = key.strip()
        if section is None:
            errors.append(f"{where}: key {key} before any section")
            continue
        if not re.fullmatch(r"\d+", key):
            errors.append(f"{where}: key {key!r} is not a decimal message ID")
            continue
        msg_id = int(key)
        if section != section_of(msg_id):
            errors.append(f"{where}: ID {msg_id} is in [{section}], the program looks in "
                          f"[{section_of(msg_id)}]")
        if msg_id in entries:
            errors.append(f"{where}: ID {msg_id} repeated (only the first one is read)")
            continue
        if value[:1].isspace():
            errors.append(f"{where}: ID {msg_id} starts with a blank, which is dropped when read")
        value = value.strip()
        if not value:
            errors.append(f"{where}: ID {msg_id} has an empty text")
        if len(value.encode("utf-8")) > MAX_VALUE_BYTES:
            errors.append(f"{where}: ID {msg_id} is {len(value.encode('utf-8'))} bytes, "
                          f"at most {MAX_VALUE_BYTES} fit")
        if len(value) >= 2 and value[0] == value[-1] == '"':
            errors.append(f"{where}: ID {msg_id} is wholly quoted; profile reading drops the quotes")
        entries[msg_id] = (section, value)
    return entries


def listed_ids(path, errors):
    ids = {}
    for no, line in enumerate(open(path, encoding="utf-8"), 1):
        body = line.split("#", 1)[0].strip()
        if not body:
            continue
        if not re.fullmatch(r"\d+", body):
            errors.append(f"{path}:{no}: {body!r} is not a message ID")
            continue
        ids.setdefault(int(body), f"{path}:{no}")
    return ids


# Look-ups by literal ID: LangText(9001), LangQ(lang, 9001), text(9001) ...
CALL = re.compile(r"\b(?:LangText|LangQ|LangQOr|text)\s*\(\s*(?:[\w.]+\s*,\s*)?(\d{4,5})\b")
# Named IDs: constexpr int kCancelWriteWarning = 9066;
NAMED_ID = re.compile(r"\bconstexpr\s+int\s+\w+\s*=\s*((?:9|[12]\d)\d{3})\s*;")
# Tables of message IDs in code that looks texts up, e.g. {15044, 15045, 15046}.
INIT_LIST = re.compile(r"\{\s*(\d+(?:\s*,\s*\d+){2,})\s*,?\s*\}")


def source_ids(root):
    ids = {}
    for d in SOURCE_DIRS:
        for dirpath, _, files in os.walk(os.path.join(root, d)):
            for name in files:
                if not name.endswith((".cpp", ".h", ".hpp", ".cc")):
                    continue
                path = os.path.join(dirpath, name)
                text = open(path, encoding="utf-8", errors="replace").read()
                if "LangText" not in text and "LangQ" not in text:
                    continue
                rel = os.path.relpath(path, root)
                for m in list(CALL.finditer(text)) + list(NAMED_ID.finditer(text)):
                    line = text.count("\n", 0, m.start()) + 1
                    ids.setdefault(int(m.group(1)), f"{rel}:{line}")
                for m in INIT_LIST.finditer(text):
                    nums = [int(n) for n in re.findall(r"\d+", m.group(1))]
                    if all(9001 <= n <= 29999 for n in nums):
                        line = text.count("\n", 0, m.start()) + 1
                        for n in nums:
                            ids.setdefault(n, f"{rel}:{line}")
    return ids


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    os.chdir(root)
    errors = []
    files = {p: parse_lang_file(p, errors) for p in LANG_FILES}
    english, chinese = (files[p] for p in LANG_FILES)

    for a, b in ((LANG_FILES[0], LANG_FILES[1]), (LANG_FILES[1], LANG_FILES[0])):
        for msg_id in sorted(set(files[a]) - set(files[b])):
            errors.append(f"ID {msg_id} is in {a} but not in {b}")

    wanted = {}
    for msg_id, where in listed_ids(ID_LIST, errors).items():
        wanted.setdefault(msg_id, where)
    for msg_id, where in source_ids(".").items():
        wanted.setdefault(msg_id, where)
    for msg_id, where in sorted(wanted.items()):
        for path, entries in files.items():
            if msg_id not in entries:
                errors.append(f"ID {msg_id} (used at {where}) has no text in {path}")

    if errors:
        print("\n".join(errors))
        print(f"{len(errors)} problem(s)")
        return 1
    print(f"{len(english)} texts in each language file, {len(wanted)} IDs in use: OK")
    return 0


if __name__ == "__main__":
    sys.exit(main())

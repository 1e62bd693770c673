#!/usr/bin/env python3
"""Keeps the JSON under data/ in one layout, so that a body of twenty parts reads on a screen or two.

Two-space indents; a list of plain values (a vector, a colour, a few names) stays on one line while it
fits. Numbers keep the text they were written with, so formatting never changes a value.

  format_data.py [PATH...]           rewrite the files (PATH: files or folders; default data/)
  format_data.py --check [PATH...]   change nothing; list the untidy files and fail if there are any
  format_data.py --print FILE        write the tidy form of FILE to standard output
"""
import json
import os
import sys

INDENT = "  "
MAX_LINE = 110  # a one-line list longer than this is written one item a line


class Number:
    """A number as written in the file."""

    def __init__(self, text):
        self.text = text


class FormatError(Exception):
    pass


def no_duplicate_keys(pairs):
    seen = {}
    for key, value in pairs:
        if key in seen:
            raise FormatError(f"key '{key}' appears twice in one object")
        seen[key] = value
    return seen


def parse(text):
    return json.loads(text, object_pairs_hook=no_duplicate_keys, parse_float=Number, parse_int=Number)


def scalar(value):
    if isinstance(value, Number):
        return value.text
    return json.dumps(value, ensure_ascii=False)


def is_scalar(value):
    return not isinstance(value, (dict, list))


def emit(value, depth, lead):
    """`value` as text; `lead` is how many characters the line holds before it."""
    pad = INDENT * depth
    inner = INDENT * (depth + 1)
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = []
        for key, item in value.items():
            head = json.dumps(key, ensure_ascii=False) + ": "
            items.append(inner + head + emit(item, depth + 1, len(inner) + len(head)))
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if not value:
            return "[]"
        if all(is_scalar(v) for v in value):
            line = "[" + ", ".join(scalar(v) for v in value) + "]"
            if lead + len(line) + 1 <= MAX_LINE:
                return line
        items = [inner + emit(item, depth + 1, len(inner)) for item in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return scalar(value)


def tidy(text):
    return emit(parse(text), 0, 0) + "\n"


def json_files(paths):
    for path in paths:
        if os.path.isdir(path):
            for folder, subfolders, files in os.walk(path):
                subfolders.sort()
                for name in sorted(files):
                    if name.endswith(".json"):
                        yield os.path.join(folder, name)
        else:
            yield path


def main(argv):
    args = argv[1:]
    if args[:1] == ["--print"]:
        if len(args) != 2:
            print(__doc__, file=sys.stderr)
            return 2
        with open(args[1], encoding="utf-8") as f:
            sys.stdout.write(tidy(f.read()))
        return 0
    check = args[:1] == ["--check"]
    if check:
        args = args[1:]
    if any(a.startswith("--") for a in args):
        print(__doc__, file=sys.stderr)
        return 2
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
    untidy, broken = [], []
    for path in json_files(args or [os.path.normpath(root)]):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        try:
            result = tidy(text)
        except (ValueError, FormatError) as e:
            broken.append(f"{path}: {e}")
            continue
        if result == text:
            continue
        untidy.append(path)
        if not check:
            with open(path, "w", encoding="utf-8") as f:
                f.write(result)
    for line in broken:
        print(f"format_data: {line}", file=sys.stderr)
    if check and untidy:
        print("format_data: untidy, run scripts/format_data.py: " + " ".join(untidy), file=sys.stderr)
    elif untidy:
        print("format_data: tidied " + " ".join(untidy))
    return 1 if broken or (check and untidy) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

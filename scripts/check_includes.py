"""Holds the tree to the order of cmake/folders.txt, and keeps libraries out of public headers."""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
FOLDERS = [line for line in (ROOT / "cmake/folders.txt").read_text().splitlines() if line[:1].isalpha()]
INCLUDE = re.compile(r'^#include ([<"])([^>"]+)', re.M)
PUBLIC_SYSTEM_HEADER = re.compile(r"[a-z_]+|fmt/core\.h")


def folder_of(path):
    return next((folder for folder in FOLDERS if path.startswith(folder + "/")), None)


def is_internal(path):
    return "/internal/" in path


def problem_with(path, bracket, included):
    if bracket == "<":
        if path.endswith(".h") and not is_internal(path) and not PUBLIC_SYSTEM_HEADER.fullmatch(included):
            return "a public header includes no library; use a source file or an internal/ header"
        return None
    own, other = folder_of(path), folder_of("src/" + included) or folder_of(included)
    if other is None:
        return "name the header from src/ or from the project's root"
    if FOLDERS.index(other) > FOLDERS.index(own):
        return f"{other} lies above {own}"
    if is_internal(included) and other != own:
        return f"that header is internal to {other}"
    if is_internal(included) and path.endswith(".h") and not is_internal(path):
        return "a public header includes no internal one"
    return None


def main():
    problems = []
    for folder in FOLDERS:
        for file in sorted((ROOT / folder).rglob("*")):
            if file.suffix not in (".h", ".cpp"):
                continue
            path = file.relative_to(ROOT).as_posix()
            for bracket, included in INCLUDE.findall(file.read_text()):
                if problem := problem_with(path, bracket, included):
                    problems.append(f"{path}: includes {included}: {problem}")
    sys.exit("\n".join(problems) or 0)


main()

"""Judges a start after a kill for kill.sh, from the update folder's md5 list, the persistent folder and the package.

  killed.py placed UPDATES DATA PACKAGE            prints the bundles that lie verified in place
  killed.py judge UPDATES DATA PACKAGE PLACED LOG  fails when a bundle or script in use differs from the list, or
                                                   when the server's request log shows a placed bundle fetched again
"""

import glob
import hashlib
import os
import sys

BUNDLE, LUA64 = 1, 6


def short_md5(path):
    with open(path, "rb") as file:
        digest = hashlib.md5(file.read()).hexdigest()
    return digest[:4] + digest[-4:]


def read_list(updates):
    """Name -> (type, short md5) of the list that the server offers now."""
    entries = {}
    with open(os.path.join(updates, "android", "md5list_compressed.txt"), encoding="utf-8") as file:
        for line in file:
            line = line.strip()
            if not line:
                continue
            name, _, rest = line.partition("=")
            fields = rest.split(":")
            entries[name] = (int(fields[0]), fields[1])
    return entries


def download_folder(data):
    found = glob.glob(os.path.join(data, "brask", "*", "AllResources"))
    return found[0] if found else None


def placed(updates, data):
    folder = download_folder(data)
    if folder is None:
        return []
    return [name for name, (kind, md5) in read_list(updates).items()
            if kind == BUNDLE and os.path.isfile(os.path.join(folder, name))
            and short_md5(os.path.join(folder, name)) == md5]


def judge(updates, data, package, placed_file, log):
    faults = []
    folder = download_folder(data)
    if folder is None:
        print("the start left no download folder", file=sys.stderr)
        return False
    packaged = os.path.join(package, "Data", "StreamingAssets", "Android", "AllResources")
    for name, (kind, md5) in read_list(updates).items():
        downloaded = os.path.join(folder, name)
        if kind == BUNDLE:
            in_use = downloaded if os.path.isfile(downloaded) else os.path.join(packaged, name)
            # A bundle in neither place is fetched when a load needs it.
            if os.path.isfile(in_use) and short_md5(in_use) != md5:
                faults.append(f"{name} in use is not the published one ({in_use})")
        elif kind == LUA64 and os.path.isfile(downloaded) and short_md5(downloaded) != md5:
            faults.append(f"the script {name} is not the published one")
    with open(placed_file, encoding="utf-8") as file:
        verified = {line.strip() for line in file if line.strip()}
    with open(log, encoding="utf-8") as file:
        for line in file:
            method, path = (line.split(" ") + [""])[:2]
            name = path.rsplit("/", 1)[-1]
            if method == "GET" and name in verified:
                faults.append(f"{name} lay verified in place and was fetched again: {line.strip()}")
    for fault in faults:
        print(fault, file=sys.stderr)
    return not faults


def main():
    command, updates, data, package = sys.argv[1:5]
    if command == "placed":
        print("\n".join(placed(updates, data)))
        return 0
    return 0 if judge(updates, data, package, *sys.argv[5:7]) else 1


if __name__ == "__main__":
    sys.exit(main())

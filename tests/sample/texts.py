"""texts.py ROOT: every text id that the client reads from "local.conf" by a named constant is in the sample's copy,
where a missing one shows as "No KVConfig"."""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
wanted = {}
for source in sorted((root / "src").rglob("*.[ch]*")):
    code = source.read_text(encoding="utf-8")
    values = dict(re.findall(r"constexpr int (k\w+) = (\d+);", code))
    for name in set(re.findall(r"GetStrById\((k\w+)", code)) | set(re.findall(r"return (k\w+);", code)):
        if name in values and 10000 <= int(values[name]) < 11000:
            wanted.setdefault(values[name], f"{source.relative_to(root)}: {name}")
table = root / "sample/StreamingAssets/local.conf"
present = {line.split("=", 1)[0] for line in table.read_text(encoding="utf-8").splitlines() if "=" in line}
missing = sorted(f"{id} ({where})" for id, where in wanted.items() if id not in present)
if missing:
    sys.exit(f"{table.relative_to(root)} lacks the texts " + ", ".join(missing))
print(f"texts.py: the {len(wanted)} texts that the client names are all in {table.relative_to(root)}.")

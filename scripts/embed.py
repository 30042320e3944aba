"""embed.py NAME FOLDER OUTPUT: writes the source of brask::NAME::EmbeddedFiles()."""
import sys
from pathlib import Path

name, folder, output = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3])
rows = []
for path in sorted(path for path in folder.rglob("*") if path.is_file()):
    content = path.read_bytes()
    literal = "".join(f"\\{byte:03o}" for byte in content)
    rows.append(f'        {{"{path.relative_to(folder).as_posix()}", {{"{literal}", {len(content)}}}}},\n')

output.parent.mkdir(parents=True, exist_ok=True)
output.write_text(
    '#include <span>\n\n#include "engine/base/EmbeddedFile.h"\n\n'
    f"namespace brask::{name} {{\n"
    "std::span<const engine::EmbeddedFile> EmbeddedFiles() {\n"
    f"    static constexpr engine::EmbeddedFile kFiles[] = {{\n{''.join(rows)}    }};\n"
    "    return kFiles;\n}\n}\n"
)

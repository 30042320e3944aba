"""Writing the generated files, so that a file whose bytes are unchanged keeps its time and is not packed again."""


def write(path, data):
    """Writes `data` to `path`, making its folders, unless the file already holds exactly that."""
    path.parent.mkdir(parents=True, exist_ok=True)
    if not path.exists() or path.read_bytes() != data:
        path.write_bytes(data)


def write_all(folder, files):
    """Writes each of `files`, a map of paths below `folder` to their bytes."""
    for name, data in files.items():
        write(folder / name, data)

"""A game server that answers a chat line with five frames of 64 MiB and one line of 256 KiB, all of mixed Chinese
and Latin text, and otherwise only the heartbeat. Prints its port, then serves one client until it leaves."""
import socket
import struct
import sys

HEADER = 16
WELCOME, SAY, HEARD, HEARTBEAT, HEARTBEAT_REPLY = 2000, 2001, 2002, 10007, 10008
MIX = "Hello 你好世界 chat ".encode()


def frame(opcode, body):
    return struct.pack(">IIQ", HEADER + len(body), opcode, 0) + body


def text_of(size, prefix):
    body = prefix + MIX * (size // len(MIX) + 1)
    return body[:size - (size - len(prefix)) % len(MIX)] if len(body) > size else body


def read_exactly(connection, count):
    data = b""
    while len(data) < count:
        piece = connection.recv(count - len(data))
        if not piece:
            return None
        data += piece
    return data


def main():
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    print(listener.getsockname()[1], flush=True)
    connection, _ = listener.accept()
    connection.sendall(frame(WELCOME, b"1"))
    while True:
        head = read_exactly(connection, HEADER)
        if head is None:
            return
        length, opcode, _ = struct.unpack(">IIQ", head)
        if read_exactly(connection, length - HEADER) is None:
            return
        if opcode == HEARTBEAT:
            connection.sendall(frame(HEARTBEAT_REPLY, b""))
        elif opcode == SAY:
            # Within the client's limit of 64 MiB a body, whole characters each.
            for index in range(5):
                connection.sendall(frame(HEARD, text_of((64 << 20) - 64, b"Flood %d: " % index)))
            connection.sendall(frame(HEARD, text_of(256 << 10, b"Long: ")))


if __name__ == "__main__":
    sys.exit(main())

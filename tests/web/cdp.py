"""A small client of Chromium's DevTools protocol over one websocket, standard library only.

The browser's own endpoint is used with flat sessions: one connection carries the commands of
every page, each tagged with the session it belongs to.
"""
import base64
import collections
import json
import os
import select
import socket
import struct
import time
import urllib.parse


class ProtocolError(Exception):
    """The browser answered a command with an error, or the connection broke."""


class WebSocket:
    """A client websocket (RFC 6455) for text messages, enough for the DevTools endpoint."""

    def __init__(self, url, timeout=10):
        parts = urllib.parse.urlsplit(url)
        if parts.scheme != "ws":
            raise ProtocolError(f"not a ws:// address: {url}")
        self.sock = socket.create_connection((parts.hostname, parts.port or 80), timeout=timeout)
        key = base64.b64encode(os.urandom(16)).decode()
        request = (f"GET {parts.path or '/'} HTTP/1.1\r\nHost: {parts.hostname}:{parts.port}\r\n"
                   "Upgrade: websocket\r\nConnection: Upgrade\r\n"
                   f"Sec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n")
        self.sock.sendall(request.encode())
        self.buffer = b""
        while b"\r\n\r\n" not in self.buffer:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise ProtocolError("the browser closed the connection during the handshake")
            self.buffer += chunk
        head, self.buffer = self.buffer.split(b"\r\n\r\n", 1)
        if b" 101 " not in head.split(b"\r\n", 1)[0]:
            raise ProtocolError("websocket handshake refused: " + head.decode(errors="replace"))

    def send(self, text):
        payload = text.encode()
        mask = os.urandom(4)
        n = len(payload)
        if n < 126:
            header = struct.pack("!BB", 0x81, 0x80 | n)
        elif n < 1 << 16:
            header = struct.pack("!BBH", 0x81, 0x80 | 126, n)
        else:
            header = struct.pack("!BBQ", 0x81, 0x80 | 127, n)
        # Client frames are masked (the protocol requires it); a bytes-wide XOR keeps it fast.
        key = (mask * (n // 4 + 1))[:n]
        masked = (int.from_bytes(payload, "big") ^ int.from_bytes(key, "big")).to_bytes(n, "big") if n else b""
        self.sock.sendall(header + mask + masked)

    def _read(self, n, deadline):
        while len(self.buffer) < n:
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError
            ready, _, _ = select.select([self.sock], [], [], left)
            if not ready:
                raise TimeoutError
            chunk = self.sock.recv(1 << 20)
            if not chunk:
                raise ProtocolError("the browser closed the connection")
            self.buffer += chunk
        out, self.buffer = self.buffer[:n], self.buffer[n:]
        return out

    def receive(self, timeout):
        """The next text message; TimeoutError when none comes within `timeout` seconds."""
        deadline = time.monotonic() + timeout
        message = b""
        while True:
            first, second = self._read(2, deadline)
            opcode, length = first & 0x0F, second & 0x7F
            if length == 126:
                length = struct.unpack("!H", self._read(2, deadline))[0]
            elif length == 127:
                length = struct.unpack("!Q", self._read(8, deadline))[0]
            if second & 0x80:
                mask = self._read(4, deadline)
                data = bytes(b ^ mask[i % 4] for i, b in enumerate(self._read(length, deadline)))
            else:
                data = self._read(length, deadline)
            if opcode == 0x8:
                raise ProtocolError("the browser closed the connection")
            if opcode == 0x9:  # ping: answer with the same payload
                self.sock.sendall(struct.pack("!BB", 0x8A, 0x80 | len(data)) + b"\0\0\0\0" + data)
                continue
            if opcode in (0x1, 0x2, 0x0):
                message += data
                if first & 0x80:
                    return message.decode()

    def close(self):
        try:
            self.sock.close()
        except OSError:
            pass


class Browser:
    """The DevTools connection to a whole browser; pages are sessions on it."""

    def __init__(self, ws_url):
        self.ws = WebSocket(ws_url)
        self.next_id = 0
        self.events = collections.defaultdict(list)  # session id ("" for the browser) -> events

    def send(self, method, params=None, session=""):
        """Sends a command without waiting for its answer (dropped when it comes, unless call() is
        the one waiting for it)."""
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        self.ws.send(json.dumps(message))

    def call(self, method, params=None, session="", timeout=30):
        """Sends a command and returns its result; events arriving meanwhile are kept."""
        self.send(method, params, session)
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise ProtocolError(f"no answer to {method} within {timeout} s")
            try:
                answer = self._receive(left)
            except TimeoutError:
                continue
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise ProtocolError(f"{method}: {answer['error'].get('message')}")
                return answer.get("result", {})

    def _receive(self, timeout):
        message = json.loads(self.ws.receive(timeout))
        if "method" in message:
            message["received"] = time.monotonic()
            self.events[message.get("sessionId", "")].append(message)
        return message

    def pump(self, timeout):
        """Waits up to `timeout` seconds for one more message (kept if it is an event)."""
        try:
            self._receive(timeout)
            return True
        except TimeoutError:
            return False

    def close(self):
        self.ws.close()

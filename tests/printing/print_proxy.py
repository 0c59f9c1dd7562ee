#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A print server or network that hangs, between a program and a test's scheduler.

print_proxy.py LISTEN SERVER MODE_FILE listens on the local socket LISTEN and
passes each connection on to the scheduler's socket SERVER, as MODE_FILE says
when the connection opens (a missing or empty file is "pass"):
  pass         everything goes through
  stall N      the first N bytes the program sends go through; the rest is
               swallowed, and nothing the scheduler says comes back after them
  late N MS    everything goes through, but what the scheduler answers once the
               program has sent more than N bytes comes back MS milliseconds late
Prints "ready" once it listens; runs until it is killed.
"""
import os
import socket
import sys
import threading
import time


def mode(path):
    try:
        with open(path) as f:
            words = f.read().split()
    except OSError:
        words = []
    kind = words[0] if words else "pass"
    passed = int(words[1]) if len(words) > 1 else 0
    delay = int(words[2]) / 1000 if len(words) > 2 else 0.0
    return kind, passed, delay


def close(*sockets):
    for s in sockets:
        try:
            s.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        s.close()


def serve(client, server_path, mode_path):
    kind, passed, delay = mode(mode_path)
    upstream = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        upstream.connect(server_path)
    except OSError:
        close(client)
        return
    sent = [0]  # what the program has sent so far

    def up():
        try:
            while data := client.recv(65536):
                if kind == "stall":
                    keep = max(0, min(len(data), passed - sent[0]))
                    if keep:
                        upstream.sendall(data[:keep])
                else:
                    upstream.sendall(data)
                sent[0] += len(data)
        except OSError:
            pass
        close(client, upstream)

    def down():
        late = kind == "late"
        try:
            while data := upstream.recv(65536):
                if sent[0] > passed:
                    if kind == "stall":
                        continue
                    if late:
                        time.sleep(delay)
                        late = False
                client.sendall(data)
        except OSError:
            pass
        close(client, upstream)

    threading.Thread(target=up, daemon=True).start()
    threading.Thread(target=down, daemon=True).start()


def main():
    listen_path, server_path, mode_path = sys.argv[1:4]
    if os.path.exists(listen_path):
        os.unlink(listen_path)
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind(listen_path)
    os.chmod(listen_path, 0o777)
    listener.listen(16)
    print("ready", flush=True)
    while True:
        client, _ = listener.accept()
        serve(client, server_path, mode_path)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Reads database URLs through SQLAlchemy, as an application would, and logs in with some.

One JSON object per input line: {"url": ..., "login": bool, "connectArgs": bool}. One JSON object
per output line: what make_url read (username, password, host, port, database, query); with
connectArgs where the dialect tells its database library to connect (host and port as strings,
None when not given), or the kind of error; and with login the user and database the server
reports, or the kind of error. Input comes on stdin so that no password
is ever on a command line; errors name their type only, never the URL.
"""
import json
import sys

from sqlalchemy import create_engine, text
from sqlalchemy.engine import make_url


def connect_args(url):
    """The host and port that the URL's dialect hands its database library, as create_connect_args
    gives them: keyword arguments, or (pyodbc) an ODBC string with Server=host[,port] and port=."""
    args, kwargs = url.get_dialect()().create_connect_args(url)
    if args:
        keys = dict(part.split("=", 1) for part in args[0].split(";") if "=" in part)
        server, _, port = keys.get("Server", "").partition(",")
        return {"host": server or None, "port": keys.get("port", port) or None}
    port = kwargs.get("port")
    return {"host": kwargs.get("host"), "port": None if port is None else str(port)}


def check(case):
    out = {}
    try:
        url = make_url(case["url"])
    except Exception as error:  # noqa: BLE001 - the type is the answer
        return {"error": type(error).__name__}
    out.update(username=url.username, password=url.password, host=url.host,
               port=url.port, database=url.database,
               query={k: v for k, v in url.query.items()})
    if case.get("connectArgs"):
        try:
            out["connect"] = connect_args(url)
        except Exception as error:  # noqa: BLE001
            out["connectError"] = type(error).__name__
    if case.get("login"):
        try:
            engine = create_engine(url, connect_args={"connect_timeout": 10})
            with engine.connect() as connection:
                row = connection.execute(text("select current_user, current_database()")).one()
            engine.dispose()
            out["login"] = [row[0], row[1]]
        except Exception as error:  # noqa: BLE001
            out["loginError"] = type(error).__name__
    return out


for line in sys.stdin:
    if line.strip():
        print(json.dumps(check(json.loads(line))), flush=True)

#!/usr/bin/python3
"""Reads database URLs through SQLAlchemy, as an application would, and logs in with some.

One JSON object per input line: {"url": ..., "login": bool}. One JSON object per output line:
what make_url read (username, password, host, port, database, query), and with login the user
and database the server reports, or the kind of error. Input comes on stdin so that no password
is ever on a command line; errors name their type only, never the URL.
"""
import json
import sys

from sqlalchemy import create_engine, text
from sqlalchemy.engine import make_url


def check(case):
    out = {}
    try:
        url = make_url(case["url"])
    except Exception as error:  # noqa: BLE001 - the type is the answer
        return {"error": type(error).__name__}
    out.update(username=url.username, password=url.password, host=url.host,
               port=url.port, database=url.database,
               query={k: v for k, v in url.query.items()})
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

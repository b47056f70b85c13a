#!/bin/sh
# Stands in for quorlin-odbc-test and never answers. With QUORLIN_HANG_PID set, it first writes
# its process id there (exec keeps it), so that a test can wait for it to run and to end.
if [ -n "$QUORLIN_HANG_PID" ]; then
  echo $$ > "$QUORLIN_HANG_PID.part" && mv "$QUORLIN_HANG_PID.part" "$QUORLIN_HANG_PID"
fi
exec sleep 60

#!/bin/sh
# Stands in for quorlin-odbc-test: records its arguments, environment and input under
# $QUORLIN_SPY_OUT, then fails with a message that echoes the whole input, as a careless driver might.
out="$QUORLIN_SPY_OUT"
printf '%s\n' "$@" > "$out.args"
env > "$out.env"
cat > "$out.stdin"
# The answer goes where the real helper's goes: the pipe named in QUORLIN_ANSWER_FD.
{
    printf 'F28000Login failed for the string '
    cat "$out.stdin"
} > "/dev/fd/$QUORLIN_ANSWER_FD"
exit 1

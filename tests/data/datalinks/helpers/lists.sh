#!/bin/sh
# Stands in for quorlin-odbc-test asked for the databases: lists four, in the server's order,
# one named with a terminal's escape sequence and one with a line break, as a hostile server
# could name them.
cat > /dev/null
printf 'L\000catalog=shop\ncatalog=\033]0;owned\007x\ncatalog=two\\nlines\ncatalog=sales\n' > "/dev/fd/$QUORLIN_ANSWER_FD"
exit 0

#!/bin/sh
# Stands in for the connection-test helper as a server with two databases would answer a listing:
# a log-on as the user "refused" is refused, and anything but a listing is a plain success. Through
# the data source UserPg with the user "typed", it lists that source's databases.
input=$(cat)
answer=/proc/self/fd/$QUORLIN_ANSWER_FD
case "$input" in
DSN=UserPg\;*Username=typed*) printf 'L\000catalog=from_dsn\ncatalog=through_the_data_source\n' >"$answer" ;;
*Username=refused*) printf 'F28000[Fake] password authentication failed' >"$answer" ;;
*) case " $* " in
   *" --list-catalogs "*) printf 'L\000catalog=sales\ncatalog=hr\n' >"$answer" ;;
   *) printf 'S' >"$answer" ;;
   esac ;;
esac

#!/bin/sh
# Stands in for quorlin-odbc-test and is killed before it answers.
kill -KILL $$

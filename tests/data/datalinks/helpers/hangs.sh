#!/bin/sh
# Stands in for quorlin-odbc-test and never answers.
exec sleep 60

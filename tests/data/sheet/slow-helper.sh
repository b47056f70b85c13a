#!/bin/sh
# Stands in for the connection-test helper: a test that keeps running until it is cancelled.
exec sleep 30

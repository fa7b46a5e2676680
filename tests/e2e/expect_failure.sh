#!/bin/sh
# Runs a command that must fail (non-zero exit) and print the expected text on stderr.
# Usage: expect_failure.sh "expected text" command [arguments...]
expected="$1"
shift
output=$("$@" 2>&1 >/dev/null)
status=$?
if [ "$status" -eq 0 ]; then
    echo "expected a failure, but the command succeeded"
    exit 1
fi
case "$output" in
*"$expected"*) exit 0 ;;
esac
echo "exit status $status, but stderr lacks \"$expected\":"
echo "$output"
exit 1

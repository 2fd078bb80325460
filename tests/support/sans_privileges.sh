#!/bin/sh
# Runs a test program as the unprivileged user "nobody" when started by root, who ignores file permissions
# (a read-only file, a folder where nothing may be created); any other user runs it as himself. Its
# temporary files go to /tmp, where nobody may create them.
if [ "$(id -u)" != 0 ]; then
    exec "$@"
fi
exec setpriv --reuid=nobody --regid=nogroup --clear-groups env TMPDIR=/tmp HOME=/tmp "$@"

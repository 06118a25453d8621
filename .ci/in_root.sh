#!/usr/bin/env bash
# Runs COMMAND as root in a chroot of ROOT, from ROOT/src, inside a private
# mount namespace: /proc, /dev, /sys and a fresh /tmp are mounted for it and
# vanish with the namespace. Fails, naming them, if processes are left in the
# root afterwards.
#   in_root.sh ROOT COMMAND...
set -euo pipefail
root=$(realpath "$1")
shift
if [ -z "${VIPSOR_IN_NAMESPACE:-}" ]; then
  VIPSOR_IN_NAMESPACE=1 exec unshare --mount --propagation private "$0" "$root" "$@"
fi

mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
mount -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm"
mount -t sysfs sysfs "$root/sys"
mount -t tmpfs -o mode=1777,nosuid,nodev tmp "$root/tmp"
# The host's downloaded packages, so that apt in the root fetches each only once.
if [ -d /var/cache/apt/archives ]; then
  mount --bind /var/cache/apt/archives "$root/var/cache/apt/archives"
fi

status=0
chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
  LANG=C.UTF-8 TERM=dumb DEBIAN_FRONTEND=noninteractive CI=true /bin/sh -c 'cd /src && exec "$@"' sh "$@" ||
  status=$?

left=()
for proc in /proc/[0-9]*; do
  [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ] && left+=("${proc#/proc/}")
done
if [ ${#left[@]} -gt 0 ]; then
  echo "processes left in the root:" >&2
  ps -o pid=,args= -p "$(IFS=,; echo "${left[*]}")" >&2 || true
  kill -KILL "${left[@]}" 2>/dev/null || true
  [ "$status" -ne 0 ] || status=1
fi
exit "$status"

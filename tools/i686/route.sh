# The 32-bit (i686) route, sourced by ./dev. Where the machine runs 32-bit code, plain 32-bit Wine;
# where it does not (the kernel refuses i386 ELF and int 0x80), the i686 build runs under 32-bit Wine
# inside a Debian chroot whose i386 programs qemu-i386 runs. The emulator is registered with
# binfmt_misc inside a private user and mount namespace of our own, so nothing on the machine changes.
# Every Wine call of a run enters that one namespace: the wineserver opens files itself.

I686_HOME=${KOLOMIR_I686_HOME:-$CACHE/i686}
I686_ROOTFS="$I686_HOME/rootfs"
I686_NS="$CACHE/i686-ns"
I686_PREFIX="$CACHE/wineprefix32"
I686_SUITE=bookworm

# Mirror of the machine's own apt sources (first URIs of a deb entry), so no host is named here.
debian_mirror() {
  local uri=""
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    uri=$(awk '/^Types:/{deb = / deb( |$)/} deb && /^URIs:/{print $2; exit}' /etc/apt/sources.list.d/debian.sources)
  fi
  [ -n "$uri" ] || uri=$(awk '$1 == "deb" && $0 !~ /security/ {print ($2 ~ /^\[/) ? $3 : $2; exit}' /etc/apt/sources.list 2>/dev/null || true)
  [ -n "$uri" ] || { echo "no Debian archive found in the machine's apt sources" >&2; return 1; }
  echo "$uri"
}

# Debian with 32-bit Wine and qemu-user-static from backports (bookworm's own qemu 7.2 is about
# 100 times slower at running Wine). About 10 minutes and 2 GB, once.
make_i686_rootfs() {
  [ -f "$I686_ROOTFS/.kolomir-ready" ] && return 0
  local mirror sudo="" tmp="$I686_ROOTFS.tmp"
  mirror=$(debian_mirror)
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  log "making the i686 route's Debian chroot in $I686_ROOTFS (first time only, about 10 minutes)"
  $sudo rm -rf "$tmp" && mkdir -p "$I686_HOME"
  $sudo debootstrap --variant=minbase "$I686_SUITE" "$tmp" "$mirror" >"$I686_HOME/debootstrap.log" 2>&1 || {
    tail -20 "$I686_HOME/debootstrap.log" >&2
    echo "debootstrap failed; the whole log is $I686_HOME/debootstrap.log" >&2
    return 1
  }
  $sudo tee "$tmp/etc/apt/sources.list.d/kolomir.sources" >/dev/null <<SOURCES
Types: deb
URIs: $mirror
Suites: $I686_SUITE $I686_SUITE-updates $I686_SUITE-backports
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  # apt and dpkg run in the chroot (amd64 tools); nothing i386 is executed while installing.
  $sudo unshare --mount --fork bash -c "
    set -e
    mount --make-rprivate /
    mount -t proc proc '$tmp/proc'
    mount --rbind /dev '$tmp/dev'
    chroot '$tmp' /bin/sh -c '
      set -e
      export DEBIAN_FRONTEND=noninteractive
      dpkg --add-architecture i386
      apt-get update -qq
      apt-get install -y -qq --no-install-recommends wine32:i386 wine fonts-wine
      apt-get install -y -qq --no-install-recommends -t $I686_SUITE-backports qemu-user-static
      apt-get clean'
  " >"$I686_HOME/packages.log" 2>&1 || {
    tail -20 "$I686_HOME/packages.log" >&2
    echo "installing Wine and qemu in the chroot failed; the whole log is $I686_HOME/packages.log" >&2
    return 1
  }
  $sudo touch "$tmp/.kolomir-ready"
  $sudo mv "$tmp" "$I686_ROOTFS"
}

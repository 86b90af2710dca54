# Shared by ./play and ./test: installs what packages.txt lists and the machine lacks, then configures and
# builds into the folder given. Sourced, not run; the caller sets NORVANE_ROOT.

norvane_missing_packages() {
    local wanted missing=()
    wanted=$(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$NORVANE_ROOT/packages.txt")
    for pkg in $wanted; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    echo "${missing[@]}"
}

norvane_install_packages() {
    if ! command -v dpkg-query >/dev/null 2>&1; then
        echo "norvane: this machine has no dpkg; install the packages in packages.txt by hand" >&2
        return 1
    fi
    local missing
    missing=$(norvane_missing_packages)
    [ -z "$missing" ] && return 0
    echo "norvane: installing $missing" >&2
    local run=()
    if [ "$(id -u)" -eq 0 ]; then
        run=()
    elif command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
        run=(sudo)  # asks for the password on the terminal when it needs one
    else
        echo "norvane: missing packages; run: sudo apt-get install -y $missing" >&2
        return 1
    fi
    # A fresh machine has no package lists yet; an old list may not know a package either.
    if ! "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y $missing </dev/null; then
        "${run[@]}" apt-get update </dev/null &&
            "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y $missing </dev/null || {
            echo "norvane: could not install: $missing" >&2
            return 1
        }
    fi
}

# norvane_build DIR [extra cmake arguments...]
norvane_build() {
    local dir="$1"
    shift
    local jobs
    jobs=$(nproc 2>/dev/null || echo 4)
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$NORVANE_ROOT" -B "$dir" -G Ninja \
            -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@" || return 1
    fi
    cmake --build "$dir" --parallel "$jobs"
}

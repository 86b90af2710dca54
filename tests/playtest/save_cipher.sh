# Sourced by the play-through scripts that write or read a save the way the game enciphers it (AES-128,
# ECB, base64 on one line), with the key given in NORVANE_SAVE_KEY.

# encipher FILE: writes the save JSON read on stdin to FILE.
encipher() {
    openssl enc -aes-128-ecb -K "$(printf %s "$NORVANE_SAVE_KEY" | od -An -tx1 | tr -d ' \n')" -a -A -out "$1"
}

# decipher FILE: writes the save JSON in FILE to stdout.
decipher() {
    openssl enc -d -aes-128-ecb -K "$(printf %s "$NORVANE_SAVE_KEY" | od -An -tx1 | tr -d ' \n')" -a -A -in "$1"
}

# save_folder [HOME]: a data folder for the game in $home (HOME when given and not empty, else a new one
# that is removed at exit), with the path of its save in $save.
save_folder() {
    home="${1:-}"
    if [ -z "$home" ]; then
        home=$(mktemp -d)
        trap 'rm -rf "$home"' EXIT
    fi
    mkdir -p "$home/norvane/NorvaneDataSave"
    save="$home/norvane/NorvaneDataSave/GameDataSave.save"
}

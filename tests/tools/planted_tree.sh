# Shared by the tests of the tree checks: plant ROOT FILE LINE... writes FILE under ROOT with the given
# lines, making its folders.
plant() {
    local root=$1 file=$2
    shift 2
    mkdir -p "$(dirname "$root/$file")"
    printf '%s\n' "$@" >"$root/$file"
}

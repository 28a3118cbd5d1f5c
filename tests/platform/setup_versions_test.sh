#!/usr/bin/env bash
# scripts/setup's version check on stand-in versions: Debian's ordering of versions, and
# what a dry run says it would upgrade for older and for fixed installed versions.
#
#   setup_versions_test.sh <path of scripts/setup>
set -uo pipefail
setup=$1
# shellcheck source=/dev/null
source "$setup"  # defines the functions; runs nothing when sourced
set +e

passed=0
failed=0
expect()
{
    local what=$1 got=$2 wanted=$3
    if [ "$got" = "$wanted" ]; then
        passed=$((passed + 1))
    else
        echo "FAIL: $what: got \"$got\", wanted \"$wanted\""
        failed=$((failed + 1))
    fi
}

# installed minimum older?
while read -r installed minimum wanted; do
    if older_than "$installed" "$minimum"; then got=yes; else got=no; fi
    expect "older_than $installed $minimum" "$got" "$wanted"
done <<'CASES'
2.5.0-1+deb12u1 2.5.0-1+deb12u2 yes
2.5.0-1+deb12u2 2.5.0-1+deb12u2 no
2.5.0-1+deb12u10 2.5.0-1+deb12u2 no
2.5.0-1 2.5.0-1+deb12u2 yes
2.4.7-1 2.5.0-1+deb12u2 yes
2.6.0-1 2.5.0-1+deb12u2 no
1:2.0.0-1 2.5.0-1+deb12u2 no
2.5.0-1+deb12u2~bpo1 2.5.0-1+deb12u2 yes
CASES

upgrades()
{
    QN_SETUP_DRY_RUN=1 QN_SETUP_INSTALLED="$1" "$setup" | grep "older than" | sed 's/ is older than .*//'
}
expect "an old libexpat1" "$(upgrades "libexpat1=2.5.0-1+deb12u1 libexpat1-dev=2.5.0-1+deb12u1")" \
    "$(printf 'Quillnest setup: libexpat1 2.5.0-1+deb12u1\nQuillnest setup: libexpat1-dev 2.5.0-1+deb12u1')"
expect "fixed versions" "$(upgrades "libexpat1=2.5.0-1+deb12u2 libexpat1-dev=2.5.0-1+deb12u5")" ""
expect "the dry run changes nothing" \
    "$(QN_SETUP_DRY_RUN=1 QN_SETUP_INSTALLED="libexpat1=2.5.0-1+deb12u1" "$setup" | tail -n 1)" \
    "Quillnest setup: dry run, nothing changed"

echo "setup versions: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

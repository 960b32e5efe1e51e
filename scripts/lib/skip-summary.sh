# The skips of a CTest run, for the test log's summary (sourced, not run).

# ctest_skips RESULTS: one line "<test>: <reason>" for each test that CTest's JUnit file
# RESULTS (ctest --output-junit) shows as not run. The reason is the test's own: the
# line after GoogleTest's "Skipped", or a script's "SKIPPED: <reason>" line; else what
# CTest says.
ctest_skips() {
  [ -f "$1" ] || return 0
  awk '
    /<testcase / {
      name = ""; skipped = 0; reason = ""; said = ""; out = 0; previous = ""
      if (match($0, /name="[^"]*"/)) name = substr($0, RSTART + 6, RLENGTH - 7)
    }
    /<skipped/ {
      skipped = 1
      if (match($0, /message="[^"]*"/)) said = substr($0, RSTART + 9, RLENGTH - 10)
    }
    /<system-out>/ { out = 1; sub(/.*<system-out>/, "") }
    out && reason == "" {
      if ($0 ~ /^SKIPPED: /) { reason = $0; sub(/^SKIPPED: /, "", reason) }
      else if (previous ~ /: Skipped$/) reason = $0
      previous = $0
    }
    /<\/system-out>/ { out = 0 }
    /<\/testcase>/ {
      if (skipped) {
        text = reason != "" ? reason : said
        gsub(/&lt;/, "<", text); gsub(/&gt;/, ">", text); gsub(/&quot;/, "\"", text)
        gsub(/&apos;/, "'"'"'", text); gsub(/&amp;/, "\\&", text)
        print name ": " text
      }
    }
  ' "$1"
}

// The runtime that ships with the application (a jlink image, an unpacked JRE or JDK),
// named by its profile's JavaRuntime: the first runtime the Java 2 search tries.
#pragma once

#include <optional>
#include <string>

#include "javahost/RuntimeProbe.h"

// Probes the home runtimechoice::Request().BundledHome at the places of a home's VM
// library (javahost::HomeLibrarySuffixes). Gives its location when it is usable and the
// application's range, if any, admits its version. Otherwise gives nothing and sets
// `whyNotUsable`: "no such folder", "no VM library at <the first place> or ...", "its
// VM library <path> cannot be loaded: built for another machine ...", or empty text for
// a usable runtime whose version the range does not admit.
std::optional<RuntimeLocation> FindBundledJava2(std::string& whyNotUsable);

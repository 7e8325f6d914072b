#pragma once

namespace qv {

// Whether the process runs with package identity (a packaged install). The composition root uses
// the Run key for an unpackaged process.
class PackageIdentity {
public:
    PackageIdentity() = delete;

    // Asked of Windows once per run, at the first call.
    static bool IsPackaged();

    // The answer for a result of GetCurrentPackageFullName with no buffer: packaged unless it is
    // APPMODEL_ERROR_NO_PACKAGE (15700); the buffer-too-small answer means packaged.
    static bool IsPackagedAnswer(long result);
};

} // namespace qv

// File access to the data folders, with the data archive as fallback.
#pragma once

class enFile {
public:
    /// Turns the data archive off and closes it (builder mode reads loose files only).
    static void disableArchive();
    static bool archiveDisabled();
};

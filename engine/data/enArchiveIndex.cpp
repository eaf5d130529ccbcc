// enArchiveIndex: one walk of the central directory into a map of lower-cased member names.
#include "engine/data/enArchiveIndex.h"

#include <cstdio>

#include "engine/core/enString.h"
#include "engine/data/enArchive.h"

enArchiveIndex::enArchiveIndex(enArchive* archive, int mode) : m_archive(archive), m_progress(mode != 0) {
    if (!archive) return;
    if (mode != 0) std::printf("enArchiveIndex: conversion mode %d is not supported; the archive is only read\n", mode);
    int count = 0;
    for (int r = archive->firstEntry(); r == enArchive::OK; r = archive->nextEntry()) {
        Place place{};
        if (archive->entryPosition(place.position, place.number) != enArchive::OK) break;
        char name[260];  // names are cut at 259 characters
        if (archive->entryInfo(nullptr, name, sizeof name - 1) != enArchive::OK) break;
        name[sizeof name - 1] = '\0';
        for (char* c = name; *c; ++c) *c = enToLowerAscii(*c);
        m_entries.emplace(name, place);  // a repeated name keeps its first entry
        if (m_progress && ++count % 128 == 0) std::printf(".");
    }
    std::printf("\n");  // ends the progress line (an empty line without progress)
    m_valid = true;
}

bool enArchiveIndex::locate(const char* name) {
    if (!m_archive || !name) return false;
    auto it = m_entries.find(name);
    if (it == m_entries.end()) return false;
    return m_archive->setEntryPosition(it->second.position, it->second.number) == enArchive::OK;
}

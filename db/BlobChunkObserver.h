#pragma once

#include <QtGlobal>
#include <functional>

namespace db {

// Sees the size of every chunk that DbOper::SaveFile appends to a field, in order. A test hook: the
// program installs none.
using BlobChunkObserver = std::function<void(qint64 chunkSize)>;

// Installs the observer (an empty one removes it) and returns the one it replaces.
BlobChunkObserver setBlobChunkObserver(BlobChunkObserver observer);

} // namespace db

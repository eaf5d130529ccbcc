// enByteBuffer: a failed allocation answers false instead of ending the program.
#include "engine/model/enByteBuffer.h"

#include <new>

bool enByteBuffer::reallocate(size_t n) {
    m_bytes.reset();
    m_size = 0;
    if (n == 0) return true;
    m_bytes.reset(new (std::nothrow) uint8_t[n]);
    if (!m_bytes) return false;
    m_size = n;
    return true;
}

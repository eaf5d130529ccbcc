// enGrid2D: the cells and the program-wide grid.
#include "engine/model/enGrid2D.h"

#include <cstdio>

namespace {
// Stores four-float cells in one row-by-row array and owns a single shared grid, which is null
// before makeGlobal() and after freeGlobal().
enGrid2D* g_global = nullptr;
constexpr int64_t kMostCells = int64_t(1) << 24;
}  // namespace

void enGrid2D::setSize(int32_t rows, int32_t columns, const enGridCell& fill) {
    m_cells.clear();
    m_cells.shrink_to_fit();
    // Multiplied in 64 bits: 65536 by 65536 would not fit in 32. Exactly 4096 by 4096, 2^24 cells,
    // is still accepted.
    if (rows < 0 || columns < 0 || int64_t(rows) * columns > kMostCells) {
        std::printf("enGrid2D: refused a grid of %d by %d\n", rows, columns);
        m_rows = m_columns = 0;
        return;
    }
    m_rows = rows;
    m_columns = columns;
    m_cells.assign(size_t(rows) * size_t(columns), fill);
}

enGridCell* enGrid2D::cell(int32_t row, int32_t column) {
    if (row < 0 || column < 0 || row >= m_rows || column >= m_columns) return nullptr;
    // With 5 columns, row 2, column 1 is cell 11. The pointer is valid only until the next
    // setSize().
    return &m_cells[size_t(row) * size_t(m_columns) + size_t(column)];
}

enGrid2D* enGrid2D::global() { return g_global; }

void enGrid2D::makeGlobal() {
    if (g_global) return;
    g_global = new enGrid2D();
    enGridCell fill;
    fill.v[3] = 1.0f;
    g_global->setSize(1, 1, fill);
}

void enGrid2D::freeGlobal() {
    delete g_global;
    g_global = nullptr;
}

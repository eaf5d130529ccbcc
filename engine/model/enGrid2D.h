// A grid of cells of four floats stored row by row; one program-wide grid of one cell lives from start to exit.
#pragma once
#include <cstdint>
#include <vector>

struct enGridCell {
    float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

class enGrid2D {
public:
    /// Frees the cells, stores the two sizes and makes rows x columns copies of `fill`. A negative size, or
    /// one whose cell count would pass 2^24, makes an empty grid.
    void setSize(int32_t rows, int32_t columns, const enGridCell& fill);
    int32_t rows() const { return m_rows; }
    int32_t columns() const { return m_columns; }
    /// The cell, or null outside the grid.
    enGridCell* cell(int32_t row, int32_t column);

    /// The program-wide grid: made at start with one row, one column and (0, 0, 0, 1), freed at exit.
    static enGrid2D* global();
    static void makeGlobal();
    static void freeGlobal();

private:
    int32_t m_rows = 0;
    int32_t m_columns = 0;
    std::vector<enGridCell> m_cells;
};

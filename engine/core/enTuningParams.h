// Process-wide record of nine tuning floats that the wind behaviour drives each update.
#pragma once

class enTuningParams {
public:
    static constexpr int count = 9;

    /// The record, created with its defaults on first use and never destroyed.
    static enTuningParams& instance();

    /// The value at index, or 0 (with a message) outside 0..8.
    float get(int index) const;
    /// Ignored (with a message) outside 0..8.
    void set(int index, float value);

private:
    enTuningParams() = default;
    float values_[count] = {2.1f, 0.2f, 0.14f, 0.9f, 0.1f, 0.014f, 0.014f, 0.021f, 0.95f};
};

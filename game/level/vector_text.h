#pragma once
// Vectors written as text: three numbers separated by commas, x first ("1.5,0,-2"). Parts after
// the third are ignored.
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/vec.h"

// The vector, or nothing when the text does not start with three numbers. Blanks around a number
// are allowed.
std::optional<engine::Vec3> parseVectorText(std::string_view text);

// The vector for text that is expected to be well formed; a part that is missing or not a number
// reads as 0 rather than failing, since the records that hold such text do no checking.
engine::Vec3 vectorFromText(std::string_view text);

// Whether every part is a finite number (vector text may also spell "inf" and "nan").
bool isFinite(engine::Vec3 v);

// The shortest text that reads back as the same vector.
std::string vectorToText(engine::Vec3 v);

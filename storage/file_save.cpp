#include "storage/file_save.h"

SaveContent ContentOf(std::string_view bytes) {
    return {bytes.size(), [bytes, given = false]() mutable {
                const bool first = !given;
                given = true;
                return first ? std::span<const char>(bytes) : std::span<const char>();
            }};
}

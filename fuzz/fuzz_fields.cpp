// The field reader of every data file: any line gives at least one field, and no unquoted
// field holds a comma.
#include "core/base/textfile.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    for (const QString &line : input.restAsLines()) {
        const QStringList fields = kv::splitFields(line);
        FUZZ_CHECK(!fields.isEmpty());
        FUZZ_CHECK(fields.size() <= line.count(u',') + 1);
        if (!line.contains(u'"'))
            for (const QString &field : fields)
                FUZZ_CHECK(!field.contains(u','));
    }
    return 0;
}

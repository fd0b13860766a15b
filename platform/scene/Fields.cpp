/*
 * Flattens a record into its field accesses, and compares two records by walking their flattened
 * lists in step.
 */
#include "platform/scene/Fields.h"

namespace engine {
void CollectFields(void* record, const FieldOps& ops, std::vector<FieldAccess>& out) {
    FieldCollector c(out);
    ops.visitRecord(record, c);
}

namespace detail {

bool RecordsEqual(void* a, void* b, const FieldOps& ops) {
    std::vector<FieldAccess> fa, fb;
    CollectFields(a, ops, fa);
    CollectFields(b, ops, fb);
    // Both lists come from the same ops, so entries pair up by position.
    if (fa.size() != fb.size()) return false;
    for (std::size_t i = 0; i < fa.size(); ++i)
        if (!fa[i].ops->equals(fa[i].address, fb[i].address)) return false;
    return true;
}

} // namespace detail
} // namespace engine

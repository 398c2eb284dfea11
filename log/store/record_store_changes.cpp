// The changes of a RecordStore's open table, each saved before it returns
// or undone in memory when the save fails.
#include <algorithm>
#include <limits>
#include <numeric>
#include <utility>

#include "log/store/record_store.h"
#include "log/store/record_store_impl.h"

namespace paylog {
namespace {

// SQLite keeps no negative zero; holding the same number as +0 in memory
// keeps memory and file alike.
void keepZeroPositive(FieldValue& value) {
    // A date or real that compares equal to 0 may be -0; assigning 0 stores +0 and leaves every
    // other value unchanged.
    if (auto* date = std::get_if<DateTime>(&value); date && *date == 0) *date = 0;
    if (auto* real = std::get_if<Real>(&value); real && real->value == 0) real->value = 0;
}

// A second table as it is to be written: a sound field list, and records of
// one value per field, each fitting it (negative zeros made positive).
StoreResult checkSecondTable(TableData& table) {
    // The table is taken by reference and changed in place: negative zeros in its records become
    // positive. On a refusal, records before the bad one may already have been changed.
    if (std::string problem = fieldListProblem(table.fields); !problem.empty())
        return {StoreStatus::BadArgument, std::move(problem)};
    for (Record& record : table.records) {
        if (record.size() != table.fields.size())
            return {StoreStatus::BadArgument, "a record does not have a value for each field"};
        for (size_t i = 0; i < record.size(); ++i) {
            if (!fitsField(record[i], table.fields[i]))
                return {StoreStatus::BadArgument,
                        "value " + std::to_string(i + 1) + " does not fit its field"};
            keepZeroPositive(record[i]);
        }
    }
    return {};
}

// Ascending; equal keys keep their order because the sort is stable.
bool valueLess(const FieldValue& a, const FieldValue& b) {
    // Both values come from one field, and makeRecord keeps each value of the kind of its field,
    // so b holds a Text whenever a does. Texts are compared by compareText; the other kinds use
    // the variant's own ordering.
    if (const auto* text = std::get_if<Text>(&a)) return compareText(*text, std::get<Text>(b)) < 0;
    return a < b;  // same alternative: plain comparison of finite numbers
}

}  // namespace

// positions holds each record's place in the image, in table order and rising. A new record at
// index needs a free whole number between its neighbours. For example, with {1,2,5}, index 2 gets
// 3, index 1 gets none because 2 is taken, and index 3 (the end) gets 6. An empty table gives 1.
std::optional<int64_t> RecordStore::Impl::freePositionAt(size_t index) const {
    const int64_t before = index > 0 ? positions[index - 1] : 0;
    // No number follows the largest int64, so adding 1 would overflow.
    if (before == std::numeric_limits<int64_t>::max()) return std::nullopt;
    if (index == positions.size() || before + 1 < positions[index]) return before + 1;
    return std::nullopt;
}

StoreResult RecordStore::Impl::makeRecord(const std::vector<std::optional<FieldValue>>& values,
                                          Record& record) const {
    const std::vector<FieldInfo>& fields = table.fields;
    if (values.size() > fields.size()) {
        return {StoreStatus::BadArgument, "more values than the table has fields"};
    }
    // The record is cleared first, so a refused value leaves a partly filled record. Every caller
    // then returns without using it.
    record.clear();
    record.reserve(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i >= values.size() || !values[i]) {
            // An omitted value, whether missing at the end or nullopt, becomes the zero value of
            // its field's kind.
            record.push_back(zeroValue(fields[i].kind));
            continue;
        }
        FieldValue value = *values[i];
        // Texts are cut before fitsField checks them, so an over-long text is shortened rather
        // than refused. Only a value of the wrong kind, or a date that is not finite, fails here.
        if (auto* text = std::get_if<Text>(&value); text && fields[i].kind == FieldKind::GbkText) {
            *text = textLeft(*text, fields[i].maxLength);
        }
        if (!fitsField(value, fields[i])) {
            return {StoreStatus::BadArgument,
                    "value " + std::to_string(i + 1) + " does not fit its field"};
        }
        keepZeroPositive(value);
        record.push_back(std::move(value));
    }
    return {};
}

StoreResult RecordStore::Impl::putRecordAt(size_t index, Record record) {
    const std::optional<int64_t> position = freePositionAt(index);
    // With no free place between the neighbours, the image is closed and built anew at the save.
    // The record's position is then held as 0.
    if (!position) {
        image.close();
    } else {
        image.insert(*position, record);
    }
    const auto at = static_cast<std::ptrdiff_t>(index);
    table.records.insert(table.records.begin() + at, std::move(record));
    // records, positions and marked stay parallel, one entry per record. Each change below inserts
    // into or erases from all three together.
    positions.insert(positions.begin() + at, position.value_or(0));
    marked.insert(marked.begin() + at, 0);
    const size_t oldCursor = std::exchange(cursor, index);
    // If the save fails, the undo takes the record out of all three lists and gives back the old
    // cursor.
    return saveOrUndo([this, at, oldCursor] {
        table.records.erase(table.records.begin() + at);
        positions.erase(positions.begin() + at);
        marked.erase(marked.begin() + at);
        cursor = oldCursor;
    });
}

bool RecordStore::Impl::sortedInPlace(const std::vector<size_t>& order, TableImage& sorted,
                                      std::vector<int64_t>& sortedPositions) {
    size_t moving = 0;
    // moving counts the records whose index changes in the sort.
    for (size_t i = 0; i < order.size(); ++i) moving += order[i] != i;
    // The existing image is patched only when at most a quarter of the records move, the open
    // table has image bytes and the image can be copied. For example, 30 of 100 records moving
    // exceeds 25, so the caller builds a whole new image instead.
    if (moving > order.size() / 4 || imageBytes().empty() || !sorted.copy(image)) return false;
    std::vector<std::pair<int64_t, const Record*>> moved;
    moved.reserve(moving);
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] != i) moved.emplace_back(positions[i], &table.records[order[i]]);
    if (!sorted.update(moved)) return false;
    sortedPositions = positions;
    return true;
}

StoreResult RecordStore::Impl::writeCopy(const std::filesystem::path& target, std::string_view copy,
                                         std::optional<FileIdentity>* written) const {
    // Writing the open table's own file would leave memory out of step with the file. This is also
    // checked before the lock is taken.
    if (sameFile(target, file))
        return {StoreStatus::BadArgument, "the target is the open table itself"};
    if (copy.empty()) return noImage();
    TableLock targetLock;
    // The target is locked exclusively before it is inspected, so no other store can change it
    // between the check and the write.
    if (StoreResult locked =
            TableLock::acquire(target, TableLock::Mode::Exclusive, targetLock, lockWait);
        !locked) {
        return locked;
    }
    if (StoreResult free = checkCopyTarget(target); !free) return free;
    // The copy is sealed with the open table's protection. It is marked as holding a second table
    // only when the open table has one.
    const std::string sealed = encodeLogFile(copy, protection, second.has_value());
    WriteOutcome outcome = writeSealedFile(target, sealed, files);
    // written is filled only when the target file was actually replaced. It then holds the
    // identity of the bytes just written.
    if (written && outcome.replaced) *written = identityOfWritten(target, sealed);
    return std::move(outcome.result);
}

StoreResult RecordStore::addRecord(const std::vector<std::optional<FieldValue>>& values) {
    Impl& s = *impl_;
    if (StoreResult ok = s.writable(); !ok) return ok;
    Record record;
    if (StoreResult made = s.makeRecord(values, record); !made) return made;
    // The index equal to the count puts the new record at the end.
    return s.putRecordAt(s.table.records.size(), std::move(record));
}

StoreResult RecordStore::insertRecord(const std::vector<std::optional<FieldValue>>& values) {
    Impl& s = *impl_;
    if (StoreResult ok = s.writable(); !ok) return ok;
    Record record;
    if (StoreResult made = s.makeRecord(values, record); !made) return made;
    // Past the end the cursor is clamped to the count, so the record goes at the end.
    return s.putRecordAt(std::min(s.cursor, s.table.records.size()), std::move(record));
}

StoreResult RecordStore::replaceRecord(const std::vector<std::optional<FieldValue>>& values) {
    Impl& s = *impl_;
    if (StoreResult ok = s.writable(); !ok) return ok;
    if (s.cursor >= s.table.records.size())
        return {StoreStatus::BadArgument, "no record is current"};
    Record record;
    if (StoreResult made = s.makeRecord(values, record); !made) return made;
    // The image row is rewritten at the record's existing position, so no free place is needed and
    // the record keeps its place.
    s.image.update(s.positions[s.cursor], record);
    Record old = std::exchange(s.table.records[s.cursor], std::move(record));
    return s.saveOrUndo([&s, &old] { s.table.records[s.cursor] = std::move(old); });
}

void RecordStore::deleteCurrentRecord() {
    Impl& s = *impl_;
    // The record is only marked. Nothing is saved until purgeDeletedRecords.
    if (s.open && !s.readOnly && s.cursor < s.table.records.size()) s.marked[s.cursor] = 1;
}

StoreResult RecordStore::purgeDeletedRecords() {
    Impl& s = *impl_;
    if (StoreResult ok = s.writable(); !ok) return ok;
    // With nothing marked, the call returns Ok without writing the file.
    if (std::find(s.marked.begin(), s.marked.end(), 1) == s.marked.end()) return {};

    struct Removed {
        size_t index;
        Record record;
        int64_t position;
    };
    std::vector<Removed> removed;
    std::vector<Record>& records = s.table.records;
    size_t kept = 0;
    size_t newCursor = 0;
    // Kept records are moved down over the removed ones in a single pass. Their positions move
    // with them.
    for (size_t i = 0; i < records.size(); ++i) {
        if (s.marked[i]) {
            s.image.remove(s.positions[i]);
            removed.push_back({i, std::move(records[i]), s.positions[i]});
            continue;
        }
        // newCursor counts the kept records before the cursor, so it lands on the cursor's record
        // or the next kept one. For example, with five records, marks on 1 and 3 and the cursor on
        // 3, records 0 and 2 stay ahead of it. The cursor becomes 2, the record that was at 4.
        if (i < s.cursor) ++newCursor;
        if (kept != i) {
            records[kept] = std::move(records[i]);
            s.positions[kept] = s.positions[i];
        }
        ++kept;
    }
    records.resize(kept);
    s.positions.resize(kept);
    s.marked.assign(kept, 0);
    const size_t oldCursor = std::exchange(s.cursor, newCursor);
    return s.saveOrUndo([&] {
        // Back in their places, from the first, marks and all.
        for (Removed& r : removed) {
            const auto at = static_cast<std::ptrdiff_t>(r.index);
            records.insert(records.begin() + at, std::move(r.record));
            s.positions.insert(s.positions.begin() + at, r.position);
        }
        s.marked.assign(records.size(), 0);
        for (const Removed& r : removed) s.marked[r.index] = 1;
        s.cursor = oldCursor;
    });
}

StoreResult RecordStore::changeRecords(const RecordChanges& changes) {
    Impl& s = *impl_;
    if (StoreResult ok = s.writable(); !ok) return ok;
    std::vector<Record>& records = s.table.records;
    const size_t count = records.size();
    // Everything is checked before anything changes.
    std::vector<char> replacedAt(count, 0);
    std::vector<std::pair<size_t, Record>> replaced, inserted;
    for (const auto& [index, values] : changes.replaced) {
        // replacedAt refuses a second replacement of the same index. Insertions may use the index
        // equal to count, which means the end.
        if (index < 0 || static_cast<size_t>(index) >= count || replacedAt[index])
            return {StoreStatus::BadArgument, "no record to replace at " + std::to_string(index)};
        replacedAt[index] = 1;
        Record record;
        if (StoreResult made = s.makeRecord(values, record); !made) return made;
        replaced.emplace_back(index, std::move(record));
    }
    for (const auto& [index, values] : changes.inserted) {
        if (index < 0 || static_cast<size_t>(index) > count)
            return {StoreStatus::BadArgument, "no place to insert at " + std::to_string(index)};
        Record record;
        if (StoreResult made = s.makeRecord(values, record); !made) return made;
        inserted.emplace_back(index, std::move(record));
    }
    // The second table is checked on a copy because changes is const. The check may change the
    // copy's zeros.
    std::optional<TableData> second = changes.second;
    if (second) {
        if (StoreResult sound = checkSecondTable(*second); !sound) return sound;
    }
    // With nothing to change, the call returns Ok without writing the file.
    if (replaced.empty() && inserted.empty() && !second) return {};
    const auto byIndex = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::sort(replaced.begin(), replaced.end(), byIndex);
    // A stable sort keeps insertions that share an index in the order the caller gave them.
    // Replaced indices are unique, so a plain sort is enough there.
    std::stable_sort(inserted.begin(), inserted.end(), byIndex);

    // The table as it will be, the old one kept until the save is done.
    std::vector<Record> changed;
    changed.reserve(count + inserted.size());
    auto insertion = inserted.begin();
    auto replacement = replaced.begin();
    // The loop runs to count inclusive, so insertions at the end are emitted too. For example,
    // with two records, inserts (0,A) and (2,B) and a replacement (1,R), the result is A, record
    // 0, R, B.
    for (size_t i = 0; i <= count; ++i) {
        for (; insertion != inserted.end() && insertion->first == i; ++insertion)
            changed.push_back(std::move(insertion->second));
        if (i == count) break;
        if (replacement != replaced.end() && replacement->first == i) {
            changed.push_back(std::move(replacement->second));
            ++replacement;
        } else {
            changed.push_back(records[i]);
        }
    }
    // Records move to new places throughout: the image is built anew.
    s.image.close();
    std::vector<Record> old = std::exchange(records, std::move(changed));
    std::vector<int64_t> oldPositions = std::exchange(s.positions, {});
    // Positions are left at 0 because the closed image is built anew at the save.
    s.positions.resize(records.size());
    std::vector<char> oldMarks = std::exchange(s.marked, std::vector<char>(records.size(), 0));
    const size_t oldCursor = std::exchange(s.cursor, 0);
    const bool secondChanged = second.has_value();
    std::optional<TableData> oldSecond;
    if (secondChanged) oldSecond = std::exchange(s.second, std::move(second));
    return s.saveOrUndo([&] {
        records = std::move(old);
        s.positions = std::move(oldPositions);
        s.marked = std::move(oldMarks);
        s.cursor = oldCursor;
        if (secondChanged) s.second = std::move(oldSecond);
    });
}

// The image keeps its field list and second table and only loses its rows. That is why the fields,
// the password and the second table stay.
StoreResult RecordStore::clearTable() {
    Impl& s = *impl_;
    if (StoreResult ok = s.writable(); !ok) return ok;
    s.image.removeAll();
    std::vector<Record> old = std::exchange(s.table.records, {});
    std::vector<int64_t> oldPositions = std::exchange(s.positions, {});
    std::vector<char> oldMarks = std::exchange(s.marked, {});
    const size_t oldCursor = std::exchange(s.cursor, 0);
    return s.saveOrUndo([&] {
        s.table.records = std::move(old);
        s.positions = std::move(oldPositions);
        s.marked = std::move(oldMarks);
        s.cursor = oldCursor;
    });
}

StoreResult RecordStore::sortTableInto(TextView target, TextView fieldName) {
    Impl& s = *impl_;
    if (StoreResult ok = s.writable(); !ok) return ok;
    if (StoreResult named = checkTableName(target); !named) return named;
    const auto position = fieldPosition(s.table.fields, fieldName);
    if (!position) return {StoreStatus::BadArgument, "the table has no such field"};
    std::vector<size_t> order(s.table.records.size());
    std::iota(order.begin(), order.end(), size_t{0});
    const std::vector<Record>& records = s.table.records;
    // A stable sort of indices leaves the records unmoved in memory. Records with equal keys keep
    // their stored order.
    std::stable_sort(order.begin(), order.end(), [&records, p = *position](size_t a, size_t b) {
        return valueLess(records[a][p], records[b][p]);
    });
    TableImage sortedImage;
    std::vector<int64_t> sortedPositions;
    if (!s.sortedInPlace(order, sortedImage, sortedPositions)) {
        std::vector<const Record*> sorted;
        sorted.reserve(order.size());
        for (const size_t i : order) sorted.push_back(&records[i]);
        // When the image cannot be patched, a full image is built from pointers into the open
        // table. Its rows are numbered 1 to n in sorted order.
        if (!sortedImage.build(s.table.fields, sorted, s.secondTable()).empty()) return noImage();
        sortedPositions.resize(order.size());
        std::iota(sortedPositions.begin(), sortedPositions.end(), int64_t{1});
    }
    std::optional<FileIdentity> written;
    StoreResult result = s.writeCopy(tablePath(target), sortedImage.bytes(), &written);
    // The kept sort result is dropped before every attempt. A new one is kept only when the target
    // was written and the open file's identity is known.
    s.sortedCopy.reset();
    if (written && s.identity) {
        s.sortedCopy = {*s.identity, *written, std::move(order), std::move(sortedImage),
                        std::move(sortedPositions)};
    }
    return result;
}

StoreResult RecordStore::copyRecordsInto(TextView target) {
    Impl& s = *impl_;
    if (StoreResult ok = s.writable(); !ok) return ok;
    if (StoreResult named = checkTableName(target); !named) return named;
    // The current image bytes are written as they are, so the copy keeps the stored order and the
    // same row positions.
    return s.writeCopy(tablePath(target), s.imageBytes());
}

StoreResult RecordStore::setTablePassword(TextView password) {
    Impl& s = *impl_;
    if (StoreResult ok = s.writable(); !ok) return ok;
    Protection next;
    // Reusing the same password keeps its salt only when the key was derived at the store's
    // current cost. Otherwise new protection is made, with a new salt.
    if (!password.empty() && s.protection.encrypted &&
        passwordDigest(password) == s.protection.password && s.derivedAtItsCost()) {
        next = s.protection;  // the same password keeps its salt
    } else if (StoreResult made = protectionFor(password, s.limits, next); !made) {
        return made;
    }
    Protection old = std::exchange(s.protection, next);
    // This saves directly rather than through saveOrUndo, so that the keys for the unused salt can
    // be forgotten according to the outcome.
    WriteOutcome outcome = s.save();
    const bool newSalt = next.encrypted && (!old.encrypted || next.kdf.salt != old.kdf.salt);
    if (!outcome.replaced) {
        // The file was not replaced, so the old protection stays in force. Keys derived for a salt
        // never written are forgotten.
        s.protection = std::move(old);
        if (newSalt) forgetKeys(next.kdf.salt);
    } else if (old.encrypted && old.kdf.salt != next.kdf.salt) {
        forgetKeys(old.kdf.salt);  // the old password's key has no more use
    }
    return std::move(outcome.result);
}

StoreResult RecordStore::setSecondTable(TableData table) {
    Impl& s = *impl_;
    if (StoreResult ok = s.writable(); !ok) return ok;
    if (StoreResult sound = checkSecondTable(table); !sound) return sound;
    // The table was checked, and its zeros made positive, before the image took it. Memory and the
    // image therefore hold the same values.
    s.image.setSecondTable(table);  // closed when refused: built anew at the save
    std::optional<TableData> old = std::exchange(s.second, std::move(table));
    return s.saveOrUndo([&s, &old] { s.second = std::move(old); });
}

}  // namespace paylog

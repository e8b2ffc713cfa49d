// Tells whether an open SQLite file holds a preference table that SqlitePreferenceStore can keep
// its values in. The store runs it when it opens the file, before anything writes to it.
#pragma once

#include <string>

struct sqlite3;

namespace spinshot {

class PrefsTableCheck
{
public:
    enum class Fit
    {
        Usable,        // the prefs table as the store writes it, or nothing yet
        CarryOver,     // the rows read as they are, but the table would refuse or alter writes
        Unreadable,    // the content is not a preference table of ours
        Inaccessible,  // SQLite could not answer (locked, I/O): the file must stay as it is
    };

    struct Verdict
    {
        Fit fit = Fit::Usable;
        std::string reason;  // empty when usable
    };

    // Runs the full integrity check, then reads the schema. Extra tables, extra columns with a
    // default or that take NULL, and plain indexes beside the table are what a later version
    // may add: they are usable. Triggers and views could change or drop writes unseen.
    static Verdict Check(sqlite3* database);

    // Errors that say the bytes of the file are not a database of ours, as opposed to errors of
    // access (permissions, locks, I/O) after which the file must be left where it is.
    static bool IsContentError(int code);
};

}  // namespace spinshot

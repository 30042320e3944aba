/*
 * Describes `DateTime` through getters, without setters, and a few methods, so scripts can read
 * its parts but not assign them. The builder treats a plain function pointer in this list as
 * static and a member function pointer as belonging to an instance.
 */
#include "engine/object/DateTimeType.h"

namespace engine {

void DescribeRecord(ClassBuilder<DateTime>& type) {
    type.Property("now", &DateTime::Now, Scripted)
        .Property("utcNow", &DateTime::UtcNow, Scripted)
        .Property("ticks", &DateTime::Ticks, Scripted)
        .Property("year", &DateTime::Year, Scripted)
        .Property("month", &DateTime::Month, Scripted)
        .Property("day", &DateTime::Day, Scripted)
        .Property("hour", &DateTime::Hour, Scripted)
        .Property("minute", &DateTime::Minute, Scripted)
        .Property("second", &DateTime::Second, Scripted)
        .Property("millisecond", &DateTime::Millisecond, Scripted)
        .Method("AddSeconds", &DateTime::AddSeconds, Scripted)
        .Method("SecondsSince", &DateTime::SecondsSince, Scripted)
        .Method("Format", &DateTime::Format, Scripted);
}

}  // namespace engine

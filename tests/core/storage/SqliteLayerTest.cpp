#include "StorageFixture.h"
#include "storage/SqliteConnection.h"
#include "storage/SqliteConnectionPool.h"
#include "storage/SqliteError.h"
#include "storage/SqliteParams.h"
#include "storage/SqliteTransaction.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace qv {
namespace {

using namespace std::chrono_literals;

class SqliteLayer : public testing::StorageFixture {
protected:
    void SetUp() override
    {
        StorageFixture::SetUp();
        m_connection.emplace(DbPath(), 0ms);
        m_connection->Exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);"));
    }

    SqliteConnection& Db() { return *m_connection; }

    std::vector<QString> Names()
    {
        std::vector<QString> names;
        Db().Run(QStringLiteral("SELECT name FROM t ORDER BY id;"), SqliteParams(),
            [&](const SqliteStatement& row) { names.push_back(row.Text(0)); });
        return names;
    }

    std::optional<SqliteConnection> m_connection;
};

TEST_F(SqliteLayer, ValuesAreBoundNeverSpliced)
{
    const QString hostile = QStringLiteral("x'); DROP TABLE t; --");
    Db().Run(QStringLiteral("INSERT INTO t(name) VALUES ($n);"), SqliteParams().Add("$n", hostile));
    EXPECT_EQ(Names(), std::vector<QString> { hostile });
}

TEST_F(SqliteLayer, MultiStatementTextBindsEachStatementItsOwnParameters)
{
    qint64 lastId = -1;
    const int changed = Db().Run(QStringLiteral("INSERT INTO t(name) VALUES ($a);\n"
                                                "INSERT INTO t(name) VALUES ($b); SELECT last_insert_rowid();"),
        SqliteParams().Add("$a", "first").Add("$b", QStringLiteral("zweite \u00FC")),
        [&](const SqliteStatement& row) { lastId = row.Int64(0); });
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(lastId, 2);
    EXPECT_EQ(Names(), (std::vector<QString> { QStringLiteral("first"), QStringLiteral("zweite \u00FC") }));
}

TEST_F(SqliteLayer, MissingParameterIsAnErrorNotNull)
{
    EXPECT_THROW(Db().Run(QStringLiteral("INSERT INTO t(name) VALUES ($n);"), SqliteParams()), std::invalid_argument);
    EXPECT_THROW(Db().Exec(QStringLiteral("INSERT INTO t(name) VALUES ($n);")), std::invalid_argument);
    EXPECT_THROW(SqliteParams().Add("n", 1), std::invalid_argument);
    EXPECT_TRUE(Names().empty());
}

TEST_F(SqliteLayer, ParameterKindsRoundTrip)
{
    Db().Exec(QStringLiteral("CREATE TABLE v (i INTEGER, r REAL, s TEXT, n INTEGER, b INTEGER);"));
    Db().Run(QStringLiteral("INSERT INTO v VALUES ($i, $r, $s, $n, $b);"),
        SqliteParams()
            .Add("$i", qint64 { 1 } << 40)
            .Add("$r", 2.5)
            .Add("$s", QString())
            .Add("$n", std::optional<qint64>())
            .Add("$b", true));
    Db().Run(QStringLiteral("SELECT i, r, s, n, b FROM v;"), SqliteParams(), [](const SqliteStatement& row) {
        EXPECT_EQ(row.Int64(0), qint64 { 1 } << 40);
        EXPECT_EQ(row.Double(1), 2.5);
        EXPECT_TRUE(row.IsText(2)); // a null QString is stored as '' rather than NULL
        EXPECT_TRUE(row.IsNull(3));
        EXPECT_EQ(row.Int(4), 1);
    });
}

TEST_F(SqliteLayer, ErrorKeepsPrimaryAndExtendedCode)
{
    Db().Run(QStringLiteral("INSERT INTO t(name) VALUES ($n);"), SqliteParams().Add("$n", "a"));
    try {
        Db().Run(QStringLiteral("INSERT INTO t(name) VALUES ($n);"), SqliteParams().Add("$n", "a"));
        FAIL() << "unique constraint not reported";
    } catch (const SqliteError& error) {
        EXPECT_EQ(error.Code(), 19); // SQLITE_CONSTRAINT
        EXPECT_EQ(error.ExtendedCode(), 2067); // SQLITE_CONSTRAINT_UNIQUE
        EXPECT_FALSE(error.IsDamage());
        EXPECT_FALSE(error.IsBusy());
    }
    EXPECT_TRUE(SqliteError(267, QStringLiteral("x")).IsDamage()); // SQLITE_CORRUPT_VTAB
    EXPECT_TRUE(SqliteError(26, QStringLiteral("x")).IsDamage());
    EXPECT_TRUE(SqliteError(517, QStringLiteral("x")).IsBusy()); // SQLITE_BUSY_SNAPSHOT
}

TEST_F(SqliteLayer, TransactionRollsBackUnlessCommitted)
{
    {
        SqliteTransaction transaction(Db());
        Db().Run(QStringLiteral("INSERT INTO t(name) VALUES ($n);"), SqliteParams().Add("$n", "dropped"));
    }
    EXPECT_TRUE(Names().empty());
    EXPECT_FALSE(Db().InTransaction());

    try {
        SqliteTransaction transaction(Db());
        Db().Run(QStringLiteral("INSERT INTO t(name) VALUES ($n);"), SqliteParams().Add("$n", "also dropped"));
        throw std::runtime_error("midway");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(Names().empty());

    {
        SqliteTransaction transaction(Db());
        Db().Run(QStringLiteral("INSERT INTO t(name) VALUES ($n);"), SqliteParams().Add("$n", "kept"));
        transaction.Commit();
    }
    EXPECT_EQ(Names(), std::vector<QString> { QStringLiteral("kept") });
}

TEST_F(SqliteLayer, PrepareTakesOneStatement)
{
    SqliteStatement statement = Db().Prepare(QStringLiteral("SELECT $x + 1;"));
    statement.Bind(SqliteParams().Add("$x", 41));
    ASSERT_TRUE(statement.Step());
    EXPECT_EQ(statement.Int(0), 42);
    EXPECT_FALSE(statement.Step());
    EXPECT_THROW(Db().Prepare(QStringLiteral("SELECT 1; SELECT 2;")), std::invalid_argument);
    EXPECT_THROW(Db().Prepare(QStringLiteral("SELEKT 1;")), SqliteError);
}

TEST_F(SqliteLayer, PoolReusesCleanConnectionsOnly)
{
    auto pool = std::make_shared<SqliteConnectionPool>(DbPath(), 0ms);
    SqliteConnection* first = nullptr;
    {
        PooledConnection connection = pool->Take();
        first = &*connection;
    }
    EXPECT_EQ(pool->IdleCount(), 1U);
    {
        PooledConnection connection = pool->Take();
        EXPECT_EQ(&*connection, first) << "an idle connection is reused";
        connection->Exec(QStringLiteral("BEGIN IMMEDIATE;"));
    }
    EXPECT_EQ(pool->IdleCount(), 0U) << "a connection inside a transaction is closed, not pooled";

    PooledConnection held = pool->Take();
    {
        PooledConnection other = pool->Take();
    }
    EXPECT_EQ(pool->IdleCount(), 1U);
    pool->Clear();
    EXPECT_EQ(pool->IdleCount(), 0U);
    {
        PooledConnection gone = std::move(held);
    }
    EXPECT_EQ(pool->IdleCount(), 0U) << "a connection taken before Clear is closed when it comes back";
}

TEST_F(SqliteLayer, ARepeatedTextRunsItsKeptStatementsWithFreshBindings)
{
    const QString insert = QStringLiteral("INSERT INTO t(name) VALUES ($n);");
    Db().Run(insert, SqliteParams().Add("$n", "a"));
    const std::uint64_t prepared = Db().PreparedCount();
    Db().Run(insert, SqliteParams().Add("$n", "b"));
    EXPECT_EQ(Db().PreparedCount(), prepared) << "the text is parsed once";

    EXPECT_THROW(Db().Run(insert, SqliteParams()), std::invalid_argument)
        << "a kept statement keeps no binding from its last run";
    EXPECT_THROW(Db().Run(insert, SqliteParams().Add("$n", "a")), SqliteError) << "the name is unique";
    Db().Run(insert, SqliteParams().Add("$n", "c"));
    EXPECT_EQ(Db().PreparedCount(), prepared) << "a failed run leaves the kept statement usable";
    EXPECT_EQ(Names(), (std::vector<QString> { "a", "b", "c" }));
    EXPECT_FALSE(Db().HasLiveStatements()) << "kept statements are no half-finished work";
}

TEST_F(SqliteLayer, AKeptStatementFollowsASchemaChangeOfAnotherConnection)
{
    const QString select = QStringLiteral("SELECT * FROM t ORDER BY id;");
    Db().Run(QStringLiteral("INSERT INTO t(name) VALUES ('old');"), SqliteParams());
    int columns = 0;
    QString name;
    const auto read = [&](const SqliteStatement& row) {
        columns = row.ColumnCount();
        name = row.Text(1);
    };
    Db().Run(select, SqliteParams(), read);
    EXPECT_EQ(columns, 2);

    SqliteConnection other(DbPath(), 0ms);
    other.Exec(QStringLiteral("DROP TABLE t; CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, extra INTEGER);"
                              "INSERT INTO t(name, extra) VALUES ('new', 1);"));
    Db().Run(select, SqliteParams(), read);
    EXPECT_EQ(columns, 3);
    EXPECT_EQ(name, QStringLiteral("new"));
}

TEST_F(SqliteLayer, ATextRunFromItsOwnRowsAndAFullCacheStayCorrect)
{
    for (const char* name : { "a", "b" }) {
        Db().Run(QStringLiteral("INSERT INTO t(name) VALUES ($n);"), SqliteParams().Add("$n", name));
    }
    // The same text again from inside its own rows: prepared afresh, both runs see every row.
    const QString select = QStringLiteral("SELECT name FROM t ORDER BY id;");
    std::vector<QString> outer;
    int inner = 0;
    Db().Run(select, SqliteParams(), [&](const SqliteStatement& row) {
        outer.push_back(row.Text(0));
        Db().Run(select, SqliteParams(), [&](const SqliteStatement&) { ++inner; });
    });
    EXPECT_EQ(outer, (std::vector<QString> { "a", "b" }));
    EXPECT_EQ(inner, 4);

    // More texts than the cache holds: the oldest are dropped, and every text still answers.
    const auto count = [&](int n) {
        qint64 value = -1;
        Db().Run(QStringLiteral("SELECT count(*) + %1 FROM t;").arg(n), SqliteParams(),
            [&](const SqliteStatement& row) { value = row.Int64(0); });
        return value;
    };
    for (int n = 0; n < int(SqliteConnection::StatementCacheTexts) * 2; ++n) {
        ASSERT_EQ(count(n), n + 2);
    }
    EXPECT_EQ(Db().CachedTextCount(), SqliteConnection::StatementCacheTexts);
    EXPECT_EQ(count(0), 2);
    EXPECT_FALSE(Db().HasLiveStatements());
}

TEST_F(SqliteLayer, PoolKeepsAConnectionWithKeptStatementsButNotOneWithAStatementStillHeld)
{
    auto pool = std::make_shared<SqliteConnectionPool>(DbPath(), 0ms);
    {
        PooledConnection connection = pool->Take();
        connection->Run(QStringLiteral("SELECT count(*) FROM t;"), SqliteParams());
    }
    EXPECT_EQ(pool->IdleCount(), 1U) << "statements the connection keeps for itself do not hold it back";

    std::optional<SqliteStatement> held;
    {
        PooledConnection connection = pool->Take();
        held.emplace(connection->Prepare(QStringLiteral("SELECT 1;")));
    }
    EXPECT_EQ(pool->IdleCount(), 0U) << "a statement its caller still holds is closed with the connection";
}

} // namespace
} // namespace qv

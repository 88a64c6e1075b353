// The Debian package as a suite administrator gets it: made with cpack from this build,
// unpacked with dpkg-deb into a scratch folder, its demo host run from there offscreen on a
// database that the package's own scripts built, its declared dependencies and lintian.
#include "pgtest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <unistd.h>

using namespace orbex::test;

namespace {

// Builds the Debian package once per suite, unpacks it into a temporary folder and tests what came
// out: the files, the declared dependencies, the demo host, the PDF converter and lintian's
// verdict. External programs go through run, which returns exit code and output as an Outcome. The
// unpacked package is shared by the tests through a static pointer, and a failed build is kept as
// text that SetUp reports for each test. Paths inside the package are formed from this name.
const QString kPackage = QStringLiteral(ORBEX_PACKAGE);

struct Outcome {
    bool finished = false;
    int exitCode = -1;
    std::string out, err;
};

Outcome run(const QString& program, const QStringList& args, int timeoutMs = 300000)
{
    QProcess p;
    p.start(program, args);
    Outcome r;
    r.finished = p.waitForFinished(timeoutMs);
    // After a timeout the process is killed and waited for, so that it is gone before its QProcess
    // is destroyed.
    if (!r.finished) p.kill(), p.waitForFinished(5000);
    // A program ended by a signal has no exit code of its own, so it counts as -1 and fails a
    // comparison with 0.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput().toStdString();
    r.err = p.readAllStandardError().toStdString();
    return r;
}

// The package, made and unpacked once for the cases of one run.
struct Unpacked {
    // The folder is deleted with this object, so the package and its unpacked tree last as long as
    // the suite.
    QTemporaryDir dir;
    QString deb;
    QString root;     // what dpkg would install under /
    std::string why;  // why there is no package

    // The installed path starts with a slash and is simply appended, so /usr/bin/x becomes
    // root/usr/bin/x.
    QString path(const QString& installed) const { return root + installed; }
};

class PackageTest : public DatabaseTest {
protected:
    // Failures are stored in why instead of asserted here, which lets SetUp stop each test with
    // the reason.
    static void SetUpTestSuite()
    {
        package = std::make_unique<Unpacked>();
        Unpacked& p = *package;
        const Outcome made = run("cpack", {"--config", ORBEX_CPACK_CONFIG, "-B", p.dir.filePath("out")});
        const QStringList debs = QDir(p.dir.filePath("out")).entryList({"*.deb"}, QDir::Files);
        // Exactly one package must come out; with several it would be unclear which one to test.
        if (made.exitCode != 0 || debs.size() != 1) {
            p.why = "cpack failed: " + made.out + made.err;
            return;
        }
        p.deb = p.dir.filePath("out/" + debs.first());
        p.root = p.dir.filePath("root");
        // The -x option only extracts files: no maintainer script runs and the system's package
        // database is untouched.
        const Outcome unpacked = run("dpkg-deb", {"-x", p.deb, p.root});
        if (unpacked.exitCode != 0) p.why = "dpkg-deb -x failed: " + unpacked.err;
    }
    static void TearDownTestSuite() { package.reset(); }

    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running on a missing package.
        ASSERT_TRUE(package->why.empty()) << package->why;
    }

    // Static because googletest creates a new fixture object for each test, while the package is
    // made once.
    static inline std::unique_ptr<Unpacked> package;
};

TEST_F(PackageTest, PutsBesideTheHostWhatTheLibraryLooksForThereAndTheDatabaseScriptsUnderShare)
{
    const QString app = "/usr/lib/" + kPackage + "/", data = "/usr/share/" + kPackage + "/database/";
    struct Installed {
        QString path;
        bool executable;
    };
    const Installed expected[] = {
        {app + "orbex_demo_host", true},  {app + "liborbexpec.so", false},
        {app + "pdf2txt", true},          {app + "traducaodevexpress.ini", false},
        {data + "build.sh", true},        {data + "demo-passwords.sh", true},
        {data + "demo/logo_empresa1.png", false},
        {"/usr/share/doc/" + kPackage + "/copyright", false},
    };
    for (const Installed& f : expected) {
        const QFileInfo info(package->path(f.path));
        EXPECT_TRUE(info.isFile()) << f.path.toStdString();
        // The flag is compared both ways, so a data file that is wrongly executable fails too.
        EXPECT_EQ(info.isExecutable(), f.executable) << f.path.toStdString();
    }
    // The host on the PATH is a link to the one in the library's folder.
    const QFileInfo onPath(package->path("/usr/bin/orbex-demo-host"));
    EXPECT_TRUE(onPath.isSymLink());
    // Resolving the link must end inside the unpacked folder. An absolute target such as
    // /usr/lib/... would lead out to the real system and fail here.
    EXPECT_EQ(onPath.canonicalFilePath(), QFileInfo(package->path(app + "orbex_demo_host")).canonicalFilePath());
    // Every SQL file of the stand-in database, none left behind.
    const QDir source(QString::fromLocal8Bit(qgetenv("ORBEX_SOURCE_DIR")) + "/database");
    // entryList sorts by name by default, so equal sets of files give equal lists.
    EXPECT_EQ(QDir(package->path(data)).entryList({"*.sql"}, QDir::Files), source.entryList({"*.sql"}, QDir::Files));
}

TEST_F(PackageTest, DeclaresQtLibpqPopplerAndThePostgresqlClient)
{
    const Outcome control = run("dpkg-deb", {"-f", package->deb, "Depends"});
    ASSERT_EQ(control.exitCode, 0) << control.err;
    // A plain substring search accepts version limits and suffixes, so libpoppler-cpp also matches
    // a name that continues after it.
    for (const char* needed : {"libqt6widgets6", "libqt6printsupport6", "libpq5", "libpoppler-cpp", "postgresql-client-15"})
        EXPECT_NE(control.out.find(needed), std::string::npos) << needed << " missing from: " << control.out;
}

// A database built by the package's scripts; dropped when the object goes.
class ScratchDatabase {
public:
    // Only the name is made here; build.sh creates the database. The process id keeps parallel
    // runs apart.
    ScratchDatabase() : name_("orbex_t_pkg_" + std::to_string(getpid())) {}
    ~ScratchDatabase()
    {
        try {
            // A database cannot be dropped from a connection to itself, hence postgres. FORCE ends
            // sessions still open, and IF EXISTS covers a build that failed early.
            PgConnection("dbname=postgres").exec("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
        } catch (const std::exception& e) {
            // An exception leaving a destructor would end the program, so it is turned into a test
            // failure.
            ADD_FAILURE() << "could not drop " << name_ << ": " << e.what();
        }
    }
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

TEST_F(PackageTest, ItsDemoHostRunsFromTheUnpackedFolderOnADatabaseItsScriptsBuilt)
{
    // Declared before the build, so the database is dropped even when an assertion below returns
    // early.
    ScratchDatabase built;
    const Outcome database = run(package->path("/usr/share/" + kPackage + "/database/build.sh"),
                             {"--dbname", QString::fromStdString(built.name())});
    ASSERT_EQ(database.exitCode, 0) << database.out << database.err;

    QTemporaryDir shots;
    const Outcome host = run(package->path("/usr/bin/orbex-demo-host"),
                         {"--database", QString::fromStdString(built.name()), "--user", "compras", "--open",
                          "parametros", "--open", "lotes", "--screenshots", shots.path()},
                         120000);
    ASSERT_TRUE(host.finished) << "the host hangs";
    EXPECT_EQ(host.exitCode, 0) << host.err;
    // Messages of the host carry this prefix, and one of them fails the test even when the exit
    // code is 0.
    EXPECT_EQ(host.err.find("orbex_demo_host:"), std::string::npos) << host.err;
    for (const char* screen : {"F_ParametrosCompraGado", "F_LotesRastreadosD7"})
        EXPECT_EQ(QDir(shots.path()).entryList({QString("*-%1.png").arg(screen)}).size(), 1) << screen << "\n" << host.out;
}

TEST_F(PackageTest, ItsConverterTurnsAPdfIntoText)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sumario.pdf"), txt = dir.filePath("sumario.txt");
    {
        // Painter and writer are destroyed at the end of this block, which completes the PDF
        // before the converter reads it.
        QPdfWriter writer(pdf);
        QPainter painter(&writer);
        QFont mono(QStringLiteral("DejaVu Sans Mono"));
        mono.setPointSize(9);
        painter.setFont(mono);
        painter.drawText(150, 300, QStringLiteral("982000123456789  24    M   15/03/24     ABERDEEN"));
    }
    const Outcome conversion = run(package->path("/usr/lib/" + kPackage + "/pdf2txt"), {pdf, txt}, 60000);
    ASSERT_EQ(conversion.exitCode, 0) << conversion.err;
    QFile text(txt);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QByteArray converted = text.readAll();
    EXPECT_TRUE(converted.contains("982000123456789") && converted.contains("ABERDEEN")) << converted.data();
}

TEST_F(PackageTest, LintianReportsNoError)
{
    const Outcome lintian = run("lintian", {"--tag-display-limit", "0", package->deb});
    ASSERT_TRUE(lintian.finished);
    EXPECT_EQ(lintian.exitCode, 0) << lintian.out << lintian.err;
    // The line break put in front lets an error on the very first line match as well.
    EXPECT_EQ(("\n" + lintian.out).find("\nE: "), std::string::npos) << lintian.out;
}

}  // namespace

#pragma once
// A pseudo-terminal pair made by socat, standing in for a serial cable: `leitor` is handed to
// the code under test as its port, and the test writes into `tag` what the device would send.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace orbex::test {

class ParPty {
public:
    ParPty()
    {
        leitor = dir_.filePath("leitor");
        tag = dir_.filePath("tag");
        socat_.start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=") + leitor,
                                               QStringLiteral("pty,raw,echo=0,link=") + tag});
        for (int i = 0; i < 100 && !pronto(); ++i) QTest::qWait(20);
    }
    ~ParPty()
    {
        if (fd_ >= 0) ::close(fd_);
        socat_.kill();
        socat_.waitForFinished();
    }
    ParPty(const ParPty&) = delete;
    ParPty& operator=(const ParPty&) = delete;

    bool pronto() const { return QFile::exists(leitor) && QFile::exists(tag); }

    // The cable pulled: both ends vanish.
    void desliga()
    {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        socat_.kill();
        socat_.waitForFinished();
    }

    void escrever(const QByteArray& dados)
    {
        if (fd_ < 0) fd_ = ::open(tag.toLocal8Bit().constData(), O_WRONLY | O_NOCTTY);
        ASSERT_GE(fd_, 0);
        ASSERT_EQ(::write(fd_, dados.constData(), dados.size()), dados.size());
    }

    QString leitor, tag;

private:
    QTemporaryDir dir_;
    QProcess socat_;
    int fd_ = -1;
};

}  // namespace orbex::test

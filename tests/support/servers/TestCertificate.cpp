/*
 * Runs openssl through the shell to write a key and a certificate valid for one day; the address
 * is also a subjectAltName, where clients look for it.
 */
#include "support/servers/TestCertificate.h"

#include <cstdlib>

std::optional<TestCertificate> TestCertificate::Make(const std::filesystem::path& folder)
{
    TestCertificate made{(folder / "cert.pem").string(), (folder / "key.pem").string()};
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
                                " -addext subjectAltName=IP:127.0.0.1 -keyout '" +
        made.key + "' -out '" + made.certificate + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        return std::nullopt;
    return made;
}

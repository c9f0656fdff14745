# The leak check of the security tests: no file in the work folder but the
# test's own input (its answers and program text) holds any of the secrets,
# in either case, narrow or as UTF-16.
import os


def assert_no_secrets(secrets, inputs):
    for name in os.listdir("."):
        if name in inputs or name.endswith((".prg", ".pro")) or not os.path.isfile(name):
            continue
        data = open(name, "rb").read()
        for secret in secrets:
            for text in (secret, secret.upper(), secret.lower()):
                for coded in (text.encode(), text.encode("utf-16-le")):
                    assert coded not in data, (name, text)

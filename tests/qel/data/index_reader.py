# Lists the keys of an index file in order through an outside reader (the
# Perl XBase modules): a tag of an .mdx, or the one index of an .ndx, as
# (key text, record number) pairs. Shared by the checks of the programs that
# write index files.
import subprocess

LIST = r'''
use XBase::Index;
my ($file, $tag) = @ARGV;
my $index = defined $tag ? XBase::Index->new($file, "tag" => $tag) : XBase::Index->new($file);
die XBase::Index->errstr unless $index;
$index->prepare_select;
while (my ($key, $record) = $index->fetch) { print "$key $record\n"; }
'''


def keys(*args):
    out = subprocess.run(["/usr/bin/perl", "-e", LIST, *args], check=True, capture_output=True, text=True).stdout
    return [tuple(line.rsplit(" ", 1)) for line in out.splitlines()]

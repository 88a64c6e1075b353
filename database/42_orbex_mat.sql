-- Schema ORBEX_MAT: natures of operation (CFOP), entry-note categories, units, warehouses,
-- stock movement types, integration APIs, the states of the federation and suppliers.
CREATE SCHEMA IF NOT EXISTS orbex_mat;

-- The code is the CFOP as a number (1101, 2101, ...).
CREATE TABLE IF NOT EXISTS orbex_mat.natureza_operacao (
  codigo_natureza_operacao numeric PRIMARY KEY
);
ALTER TABLE orbex_mat.natureza_operacao
  ADD COLUMN IF NOT EXISTS nome varchar2(100);

CREATE TABLE IF NOT EXISTS orbex_mat.categoria_nota_entrada (
  sequencial_categoria_entrada numeric PRIMARY KEY
);
ALTER TABLE orbex_mat.categoria_nota_entrada
  ADD COLUMN IF NOT EXISTS descricao         varchar2(100),
  ADD COLUMN IF NOT EXISTS ativa             numeric(1) DEFAULT 1,
  ADD COLUMN IF NOT EXISTS nota_complemento  numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS visibilidade      varchar2(1),
  ADD COLUMN IF NOT EXISTS imprime_nota_devolucao numeric(1) DEFAULT 0;

CREATE TABLE IF NOT EXISTS orbex_mat.unidade_medida (
  codigo_unidade_medida varchar2(6) PRIMARY KEY
);
ALTER TABLE orbex_mat.unidade_medida
  ADD COLUMN IF NOT EXISTS descricao                   varchar2(60),
  ADD COLUMN IF NOT EXISTS visivel_faturamento_entrada numeric(1) DEFAULT 0;

CREATE TABLE IF NOT EXISTS orbex_mat.almoxarifado (
  codigo_almoxarifado numeric PRIMARY KEY
);
ALTER TABLE orbex_mat.almoxarifado
  ADD COLUMN IF NOT EXISTS nome           varchar2(100),
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric;

-- OPERACAO 'E' entry, 'S' exit.
CREATE TABLE IF NOT EXISTS orbex_mat.tipo_movimentacao (
  codigo_tipo_movimentacao numeric PRIMARY KEY
);
ALTER TABLE orbex_mat.tipo_movimentacao
  ADD COLUMN IF NOT EXISTS descricao varchar2(100),
  ADD COLUMN IF NOT EXISTS operacao  varchar2(1);

CREATE TABLE IF NOT EXISTS orbex_mat.integracao_api (
  id_integracao_api numeric PRIMARY KEY
);
ALTER TABLE orbex_mat.integracao_api
  ADD COLUMN IF NOT EXISTS nome varchar2(100);

CREATE TABLE IF NOT EXISTS orbex_mat.estado (
  uf varchar2(2) PRIMARY KEY
);
ALTER TABLE orbex_mat.estado
  ADD COLUMN IF NOT EXISTS nome             varchar2(60),
  ADD COLUMN IF NOT EXISTS imprime_gta_nota numeric(1);

-- SITUACAO 'A' active, 'I' inactive.
CREATE TABLE IF NOT EXISTS orbex_mat.fornecedor (
  codigo_fornecedor numeric PRIMARY KEY
);
ALTER TABLE orbex_mat.fornecedor
  ADD COLUMN IF NOT EXISTS razao_social varchar2(100),
  ADD COLUMN IF NOT EXISTS situacao     varchar2(1) DEFAULT 'A';
